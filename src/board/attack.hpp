// The attack test: does a side attack a square (the piece on the square itself plays no part)?
#pragma once

#include "board/position.hpp"

namespace torvex {

// Returns 1 when a piece of by_side attacks square, else 0.
int square_attacked(const Position& state, int square, int by_side);

}  // namespace torvex
