/*
 * Looks outward from the asked square instead of testing each enemy piece. Pawns, knights and
 * kings come from intersecting their piece sets with per-square tables; bishops, rooks and queens
 * from the nearest occupied square in each of eight directions.
 */
#include "board/square_attackers.hpp"

#include "board/attack.hpp"
#include "board/piece_sets.hpp"

namespace torvex {

uint64_t attackers_of(const Position& position, int square, int side) {
    const attack_detail::Strikers& from = attack_detail::STRIKERS[square];
    const uint64_t pawn_squares = side == WHITE ? from.white_pawns : from.black_pawns;
    uint64_t attackers = (pieces_of(position, side * PAWN) & pawn_squares) |
                         (pieces_of(position, side * KNIGHT) & from.knights) |
                         (pieces_of(position, side * KING) & from.kings);
    const uint64_t queens = pieces_of(position, side * QUEEN);
    const uint64_t diagonal_movers = pieces_of(position, side * BISHOP) | queens;
    const uint64_t straight_movers = pieces_of(position, side * ROOK) | queens;
    const uint64_t occupied = ~pieces_of(position, EMPTY);
    const int b = bit_index_of(square);
    // Directions 0 to 3 are the diagonals, 4 to 7 the straight lines.
    for (int direction = 0; direction < 8; ++direction) {
        // Pieces of both sides block, so the nearest one is chosen before its kind and side are
        // tested: with a rook on e1 and a pawn on e2, the line down from e5 stops at e2 and adds
        // nothing.
        const uint64_t on_line = occupied & SQUARE_REACH.line[direction][b];
        if (on_line == 0) {
            continue;
        }
        const uint64_t nearest = square_bit(nearest_on_line(on_line, direction_offsets[direction]));
        attackers |= nearest & (direction < 4 ? diagonal_movers : straight_movers);
    }
    return attackers;
}

}  // namespace torvex
