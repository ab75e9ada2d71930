// Scores that mean a forced mate, and how far away the mate is. The console's announcements and
// the engine protocol read a search value through these alone.
#pragma once

#include "board/position.hpp"

namespace torvex {

// A value at least this far from zero is a mate found by the search, not a material balance.
constexpr int MATE_THRESHOLD = 31990;

constexpr bool is_mate_score(int value) {
    return value >= MATE_THRESHOLD || value <= -MATE_THRESHOLD;
}

// The number of plies to the mate that a mate score stands for, from the root: positive when the
// side to move mates, negative when it is mated. The king is captured one ply after the mate, so
// a side that mates at ply p scores MATE_VALUE - 1 - p, and one mated at ply p scores p - 31999.
constexpr int plies_to_mate(int value) {
    return value > 0 ? MATE_VALUE - 1 - value : -(value + MATE_VALUE - 1);
}

}  // namespace torvex
