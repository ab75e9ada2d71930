#include "board/attack.hpp"

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// For every playing square (by bit index): the squares a knight or a king reaches from it, and
// the squares along each of the eight line directions up to the border.
struct ReachTables {
    std::array<uint64_t, 64> knight{};
    std::array<uint64_t, 64> king{};
    std::array<std::array<uint64_t, 64>, 8> line{};
};

constexpr bool on_playing_board(int square) {
    return square >= 0 && square < BOARD_SIZE && square_bit(square) != 0;
}

constexpr ReachTables make_reach_tables() {
    ReachTables tables;
    for (int b = 0; b < 64; ++b) {
        const int square = square_of_bit(b);
        for (int d = 0; d < 8; ++d) {
            const int offset = direction_offsets[d];
            if (on_playing_board(square + offset)) {
                tables.king[b] |= square_bit(square + offset);
            }
            for (int target = square + offset; on_playing_board(target); target += offset) {
                tables.line[d][b] |= square_bit(target);
            }
        }
        for (int d = 8; d < 16; ++d) {
            const int target = square + direction_offsets[d];
            if (on_playing_board(target)) {
                tables.knight[b] |= square_bit(target);
            }
        }
    }
    return tables;
}

constexpr ReachTables REACH = make_reach_tables();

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
    if ((pieces_of(state, Side * KNIGHT) & REACH.knight[b]) != 0 ||
        (pieces_of(state, Side * KING) & REACH.king[b]) != 0) {
        return 1;
    }
    const uint64_t queens = pieces_of(state, Side * QUEEN);
    const uint64_t diagonal = pieces_of(state, Side * BISHOP) | queens;
    const uint64_t straight = pieces_of(state, Side * ROOK) | queens;
#pragma GCC unroll 4
    for (int d = 0; d <= 3; ++d) {
        if ((diagonal & REACH.line[d][b]) != 0) {
            const int piece = first_piece(at, direction_offsets[d]);
            if (piece == Side * BISHOP || piece == Side * QUEEN) {
                return 1;
            }
        }
    }
#pragma GCC unroll 4
    for (int d = 4; d <= 7; ++d) {
        if ((straight & REACH.line[d][b]) != 0) {
            const int piece = first_piece(at, direction_offsets[d]);
            if (piece == Side * ROOK || piece == Side * QUEEN) {
                return 1;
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
