// How central each square is, and its sum over each side's knights and over its bishops, which
// make and unmake keep per ply for the evaluation as they keep the material.
#pragma once

#include <array>
#include <cstdint>

#include "board/position.hpp"

namespace torvex {

// Laid out by square: ten entries per board row; the border columns and rows hold 0.
inline constexpr std::array<int, 99> CENTRE_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 4,  4,  8,  12, 12, 8,  4,  4,  0,  // rank 1
    0, 4,  8,  12, 16, 16, 12, 8,  4,  0,  // rank 2
    0, 8,  12, 16, 20, 20, 16, 12, 8,  0,  // rank 3
    0, 12, 16, 20, 24, 24, 20, 16, 12, 0,  // rank 4
    0, 12, 16, 20, 24, 24, 20, 16, 12, 0,  // rank 5
    0, 8,  8,  16, 20, 20, 16, 8,  8,  0,  // rank 6
    0, 4,  8,  12, 16, 16, 12, 8,  4,  0,  // rank 7
    0, 4,  0,  8,  12, 12, 8,  0,  4,      // rank 8
};

// The four sums share one word, 16 bits each, in the order white knights, white bishops, black
// knights, black bishops. A sum never leaves 0 .. 2^16 - 1 (even 64 pieces of a kind, worth at most
// 24 each, stay far below), so whole words add and subtract without one sum reaching the next.
constexpr int centre_sum_shift(int code) {
    const int kind_lane = code == KNIGHT || code == -KNIGHT ? 0 : 1;
    return 16 * (kind_lane + (code < 0 ? 2 : 0));
}

// What a piece adds to the word for each centre value it stands on: its sum's lowest bit, and
// nothing for pieces other than knights and bishops.
struct CentreSumUnits {
    std::array<uint64_t, 2 * KING + 1> by_code{};
};

constexpr CentreSumUnits make_centre_sum_units() {
    CentreSumUnits units;
    for (const int code : {KNIGHT, BISHOP, -KNIGHT, -BISHOP}) {
        units.by_code[code + KING] = uint64_t{1} << centre_sum_shift(code);
    }
    return units;
}

inline constexpr CentreSumUnits CENTRE_SUM_UNITS = make_centre_sum_units();

inline uint64_t centre_sum_unit(int code) {
    return CENTRE_SUM_UNITS.by_code[code + KING];
}

// What a move of a piece from one square to another adds to the word; the change of centre value
// may be negative, and the word's arithmetic wraps as the sums' own would.
inline uint64_t centre_sum_change(int code, int from, int to) {
    return static_cast<uint64_t>(CENTRE_TABLE[to] - CENTRE_TABLE[from]) * centre_sum_unit(code);
}

// The sum of the centre values over the pieces of a knight or bishop code.
constexpr int centre_sum_of(uint64_t sums, int code) {
    return static_cast<int>(sums >> centre_sum_shift(code) & 0xFFFF);
}

}  // namespace torvex
