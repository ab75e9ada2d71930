// The pieces in pawns, as players count material: pawn 1, knight and bishop 3, rook 5, queen 9.
// The king is never exchanged, so it counts for nothing in the material.
#pragma once

#include <array>

#include "board/position.hpp"

namespace torvex {

constexpr std::array<int, 7> USUAL_VALUES{0, 1, 5, 3, 3, 9, 0};

constexpr int usual_value(int code) {
    return USUAL_VALUES[piece_kind(code)];
}

}  // namespace torvex
