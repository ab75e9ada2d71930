// The squares of each piece code as 64-bit sets, an index of the board that make and unmake keep
// up to date, so that the hot paths visit only the squares that matter.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/position.hpp"

namespace torvex {

// Bit (rank - 1) * 8 + (file - 1) of a playing square. Bits ascend as the squares do, so visiting
// a set from its lowest bit visits the squares in the order of a scan from a1 to h8.
constexpr int square_bit_index(int square) {
    return (square / 10 - 2) * 8 + square % 10 - 1;
}

// Whole files and pairs of ranks as sets.
constexpr uint64_t FILE_A_SQUARES = 0x0101010101010101;
constexpr uint64_t FILE_H_SQUARES = FILE_A_SQUARES << 7;
constexpr uint64_t RANKS_1_AND_2 = 0xFFFF;
constexpr uint64_t RANKS_7_AND_8 = RANKS_1_AND_2 << 48;

struct SquareBitTables {
    std::array<uint64_t, BOARD_SIZE> bit{};  // 0 on the border
    std::array<int8_t, BOARD_SIZE> index{};  // -1 on the border
    std::array<uint8_t, 64> square{};
};

constexpr SquareBitTables make_square_bit_tables() {
    SquareBitTables tables;
    tables.index.fill(-1);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const int square = make_square(file, rank);
            tables.bit[square] = uint64_t{1} << square_bit_index(square);
            tables.index[square] = static_cast<int8_t>(square_bit_index(square));
            tables.square[square_bit_index(square)] = static_cast<uint8_t>(square);
        }
    }
    return tables;
}

inline constexpr SquareBitTables SQUARE_BITS = make_square_bit_tables();

constexpr uint64_t square_bit(int square) {
    return SQUARE_BITS.bit[square];
}
constexpr int bit_index_of(int square) {
    return SQUARE_BITS.index[square];
}
constexpr int square_of_bit(int bit_index) {
    return SQUARE_BITS.square[bit_index];
}

// For every playing square (by bit index): the squares a knight or a king reaches from it, the
// squares along each of the eight line directions up to the border, and those of the four
// diagonals and of the four straight lines together.
struct ReachTables {
    std::array<uint64_t, 64> knight{};
    std::array<uint64_t, 64> king{};
    std::array<std::array<uint64_t, 64>, 8> line{};
    std::array<uint64_t, 64> diagonals{};
    std::array<uint64_t, 64> straight_lines{};
};

constexpr ReachTables make_reach_tables() {
    ReachTables tables;
    for (int b = 0; b < 64; ++b) {
        const int square = square_of_bit(b);
        for (int d = 0; d < 8; ++d) {
            const int offset = direction_offsets[d];
            if (is_playing_square(square + offset)) {
                tables.king[b] |= square_bit(square + offset);
            }
            for (int target = square + offset; is_playing_square(target); target += offset) {
                tables.line[d][b] |= square_bit(target);
            }
            (d < 4 ? tables.diagonals[b] : tables.straight_lines[b]) |= tables.line[d][b];
        }
        for (int d = 8; d < 16; ++d) {
            const int target = square + direction_offsets[d];
            if (is_playing_square(target)) {
                tables.knight[b] |= square_bit(target);
            }
        }
    }
    return tables;
}

inline constexpr ReachTables SQUARE_REACH = make_reach_tables();

// The square of the piece nearest to the start of a line, given the pieces on the line (not
// none): lines with a positive offset run towards higher bits.
inline int nearest_on_line(uint64_t pieces_on_line, int offset) {
    return square_of_bit(offset > 0 ? std::countr_zero(pieces_on_line)
                                    : 63 - std::countl_zero(pieces_on_line));
}

// The code is added to a pointer rather than to KING, so that the offset of the empty set folds
// into the address and a code read from the board needs no further arithmetic.
inline uint64_t& pieces_of(Position& position, int code) {
    return *(position.piece_sets.sets.data() + KING + code);
}
inline uint64_t pieces_of(const Position& position, int code) {
    return *(position.piece_sets.sets.data() + KING + code);
}

// Calls visit(square) for the squares of a set in ascending order.
template <typename Visit>
inline void for_each_square(uint64_t set, Visit&& visit) {
    for (; set != 0; set &= set - 1) {
        visit(square_of_bit(std::countr_zero(set)));
    }
}

// All pieces of one side.
inline uint64_t side_pieces(const Position& position, int side) {
    uint64_t pieces = 0;
    for (int kind = PAWN; kind <= KING; ++kind) {
        pieces |= pieces_of(position, side * kind);
    }
    return pieces;
}

// Writes a code on a playing square and moves the square between the sets; the empty squares
// have their own set.
inline void put_piece(Position& position, int square, int code) {
    const uint64_t bit = square_bit(square);
    pieces_of(position, position.board[square]) &= ~bit;
    pieces_of(position, code) |= bit;
    position.board[square] = static_cast<int16_t>(code);
}

// Moves the piece on from onto to, taking taken from to and leaving left_behind on from; at most
// one of the two is a piece (making a move leaves nothing behind, taking one back lands on the
// empty square the piece came from). Each set changes once, the empty squares too, so that no
// update and no attack test after it waits for an earlier store to the same set.
inline void move_piece(Position& position, int from, int to, int taken, int left_behind) {
    const uint64_t from_bit = square_bit(from);
    const uint64_t to_bit = square_bit(to);
    const int moving = position.board[from];
    const int other = taken | left_behind;
    pieces_of(position, moving) ^= from_bit | to_bit;
    if (other != EMPTY) {
        const uint64_t other_bit = taken != EMPTY ? to_bit : from_bit;
        pieces_of(position, other) ^= other_bit;
        pieces_of(position, EMPTY) ^= (from_bit | to_bit) ^ other_bit;
    } else {
        pieces_of(position, EMPTY) ^= from_bit | to_bit;
    }
    position.board[to] = static_cast<int16_t>(moving);
    position.board[from] = static_cast<int16_t>(left_behind);
}

// Builds the piece sets and the current ply's centre sums from the board, and its touched squares
// from the touch counts; every routine that writes the board or the counts other than make and
// unmake calls it when it is done.
void refresh_square_sets(Position& position);

}  // namespace torvex
