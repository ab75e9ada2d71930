#include "board/attack.hpp"

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// The first piece met from the square along offset; the caller knows one stands on the line.
inline int first_piece(const int16_t* square, int offset) {
    const int16_t* target = square + offset;
    while (*target == EMPTY) {
        target += offset;
    }
    return *target;
}

// One copy per side, so that every piece code and pawn offset is a constant. The piece sets
// say which jumps and lines can hold an attacker at all; only those lines are walked.
template <int Side>
int attacked_by(const GameState& state, int square) {
    const int16_t* at = state.board.data() + square;
    // Pawns strike diagonally forward, so the attacker stands one rank behind the square.
    if (at[-9 * Side] == Side * PAWN || at[-11 * Side] == Side * PAWN) {
        return 1;
    }
    const int b = bit_index_of(square);
    if ((pieces_of(state, Side * KNIGHT) & SQUARE_REACH.knight[b]) != 0 ||
        (pieces_of(state, Side * KING) & SQUARE_REACH.king[b]) != 0) {
        return 1;
    }
    const uint64_t queens = pieces_of(state, Side * QUEEN);
    const uint64_t diagonal = pieces_of(state, Side * BISHOP) | queens;
    const uint64_t straight = pieces_of(state, Side * ROOK) | queens;
    if ((diagonal & SQUARE_REACH.diagonals[b]) != 0) {
#pragma GCC unroll 4
        for (int d = 0; d <= 3; ++d) {
            if ((diagonal & SQUARE_REACH.line[d][b]) != 0) {
                const int piece = first_piece(at, direction_offsets[d]);
                if (piece == Side * BISHOP || piece == Side * QUEEN) {
                    return 1;
                }
            }
        }
    }
    if ((straight & SQUARE_REACH.straight_lines[b]) != 0) {
#pragma GCC unroll 4
        for (int d = 4; d <= 7; ++d) {
            if ((straight & SQUARE_REACH.line[d][b]) != 0) {
                const int piece = first_piece(at, direction_offsets[d]);
                if (piece == Side * ROOK || piece == Side * QUEEN) {
                    return 1;
                }
            }
        }
    }
    return 0;
}

}  // namespace

int square_attacked(const GameState& state, int square, int by_side) {
    return by_side == WHITE ? attacked_by<WHITE>(state, square) : attacked_by<BLACK>(state, square);
}

}  // namespace torvex
