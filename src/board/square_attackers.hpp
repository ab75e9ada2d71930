// Which pieces attack a square, for the player who asks: not a hot path, so it lists the
// attackers where the attack test only answers yes or no.
#pragma once

#include <cstdint>

#include "board/position.hpp"

namespace torvex {

// The squares (as a set, board/piece_sets.hpp) of the pieces of side that could capture on
// square if a piece of the other side stood there: a pinned piece and the king count as any
// other, a pawn attacks only forward along its diagonals, and a piece behind another on the same
// line does not count.
uint64_t attackers_of(const Position& position, int square, int side);

}  // namespace torvex
