#include "board/attack.hpp"

namespace torvex {

namespace {

// True when the first piece met from the square along offset attacks it: a king only on the
// first step, otherwise the slider that moves along this line or a queen.
template <int Side, int Slider>
inline bool line_attacks(const int16_t* square, int offset) {
    const int16_t* target = square + offset;
    int piece = *target;
    if (piece != EMPTY) {
        return piece == Side * KING || piece == Side * Slider || piece == Side * QUEEN;
    }
    do {
        target += offset;
        piece = *target;
    } while (piece == EMPTY);
    return piece == Side * Slider || piece == Side * QUEEN;
}

// One copy per side, so that every piece code and pawn offset is a constant.
template <int Side>
int attacked_by(const int16_t* at) {
    // Pawns strike diagonally forward, so the attacker stands one rank behind the square.
    if (at[-9 * Side] == Side * PAWN || at[-11 * Side] == Side * PAWN) {
        return 1;
    }
#pragma GCC unroll 8
    for (int d = 8; d <= 15; ++d) {
        if (at[direction_offsets[d]] == Side * KNIGHT) {
            return 1;
        }
    }
#pragma GCC unroll 4
    for (int d = 0; d <= 3; ++d) {
        if (line_attacks<Side, BISHOP>(at, direction_offsets[d])) {
            return 1;
        }
    }
#pragma GCC unroll 4
    for (int d = 4; d <= 7; ++d) {
        if (line_attacks<Side, ROOK>(at, direction_offsets[d])) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int square_attacked(const GameState& state, int square, int by_side) {
    const int16_t* at = state.board.data() + square;
    return by_side == WHITE ? attacked_by<WHITE>(at) : attacked_by<BLACK>(at);
}

}  // namespace torvex
