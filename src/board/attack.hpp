// The attack test: does a side attack a square (the piece on the square itself plays no part)?
// Inline, since perft and the search test a king after every move they make.
#pragma once

#include <array>
#include <bit>

#include "board/piece_sets.hpp"
#include "board/position.hpp"

namespace torvex {

namespace attack_detail {

// For every square, by its mailbox number so that no conversion stands in the way: the squares a
// pawn, knight or king would attack it from, and the squares along its diagonals and its straight
// lines. Together in one entry, so that a test reads one or two cache lines.
struct Strikers {
    uint64_t white_pawns = 0;  // one rank behind it, a file to either side
    uint64_t black_pawns = 0;
    uint64_t knights = 0;
    uint64_t kings = 0;
    uint64_t diagonals = 0;
    uint64_t straight_lines = 0;
};

constexpr std::array<Strikers, BOARD_SIZE> make_strikers() {
    std::array<Strikers, BOARD_SIZE> strikers{};
    for (int b = 0; b < 64; ++b) {
        const int square = square_of_bit(b);
        Strikers& entry = strikers[square];
        for (const int behind : {-9, -11}) {
            if (is_playing_square(square + behind)) {
                entry.white_pawns |= square_bit(square + behind);
            }
            if (is_playing_square(square - behind)) {
                entry.black_pawns |= square_bit(square - behind);
            }
        }
        entry.knights = SQUARE_REACH.knight[b];
        entry.kings = SQUARE_REACH.king[b];
        entry.diagonals = SQUARE_REACH.diagonals[b];
        entry.straight_lines = SQUARE_REACH.straight_lines[b];
    }
    return strikers;
}

inline constexpr std::array<Strikers, BOARD_SIZE> STRIKERS = make_strikers();

// Whether the piece nearest to the square along a line is one of the attackers; lines with a
// positive offset run towards higher bits.
template <int Direction>
inline bool nearest_attacks(uint64_t occupied, uint64_t attackers, int b) {
    const uint64_t line = SQUARE_REACH.line[Direction][b];
    if ((attackers & line) == 0) {
        return false;
    }
    // An attacker is occupied too, so the line holds a nearest piece.
    const uint64_t on_line = occupied & line;
    const uint64_t nearest = direction_offsets[Direction] > 0
                                 ? on_line & (0 - on_line)
                                 : uint64_t{1} << (63 - std::countl_zero(on_line));
    return (nearest & attackers) != 0;
}

template <int First>
inline bool four_lines_attack(uint64_t occupied, uint64_t attackers, int b) {
    return nearest_attacks<First>(occupied, attackers, b) ||
           nearest_attacks<First + 1>(occupied, attackers, b) ||
           nearest_attacks<First + 2>(occupied, attackers, b) ||
           nearest_attacks<First + 3>(occupied, attackers, b);
}

// One copy per side, so that every piece code is a constant. The pieces that strike from a fixed
// square are one test together; a line is looked at only when an attacker stands on it.
template <int Side>
inline int attacked_by(const Position& position, int square) {
    const Strikers& from = STRIKERS[square];
    const uint64_t pawn_squares = Side == WHITE ? from.white_pawns : from.black_pawns;
    if (((pieces_of(position, Side * PAWN) & pawn_squares) |
         (pieces_of(position, Side * KNIGHT) & from.knights) |
         (pieces_of(position, Side * KING) & from.kings)) != 0) {
        return 1;
    }
    const uint64_t queens = pieces_of(position, Side * QUEEN);
    const uint64_t diagonal = (pieces_of(position, Side * BISHOP) | queens) & from.diagonals;
    const uint64_t straight = (pieces_of(position, Side * ROOK) | queens) & from.straight_lines;
    if ((diagonal | straight) == 0) {
        return 0;
    }
    const uint64_t occupied = ~pieces_of(position, EMPTY);
    const int b = bit_index_of(square);
    return (diagonal != 0 && four_lines_attack<0>(occupied, diagonal, b)) ||
           (straight != 0 && four_lines_attack<4>(occupied, straight, b));
}

}  // namespace attack_detail

// Returns 1 when a piece of by_side attacks square, else 0.
[[gnu::always_inline]] inline int square_attacked(const Position& position, int square,
                                                  int by_side) {
    using namespace attack_detail;
    return by_side == WHITE ? attacked_by<WHITE>(position, square)
                            : attacked_by<BLACK>(position, square);
}

// Whether the other side attacks the king of side.
[[gnu::always_inline]] inline bool king_attacked(const Position& position, int side) {
    return square_attacked(position, king_square(position, side), -side) == 1;
}

}  // namespace torvex
