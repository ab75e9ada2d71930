// Scores that mean a forced mate, and how far away the mate is. The console's announcements and
// the engine protocol read a search value through these alone.
#pragma once

#include "board/position.hpp"

namespace torvex {

// The console announces a mate, and the alternative move gives way, from this value on: mates
// within 9 plies, the ones a console search finds reliably.
constexpr int MATE_THRESHOLD = 31990;

// Every mate the search can find, however deep: a line never has more plies than the ply stack,
// and no material balance comes near.
constexpr int DEEPEST_MATE_SCORE = MATE_VALUE - 1 - PLY_STACK_SIZE;

constexpr bool is_mate_score(int value) {
    return value >= DEEPEST_MATE_SCORE || value <= -DEEPEST_MATE_SCORE;
}

// The number of plies to the mate that a mate score stands for, from the root: positive when the
// side to move mates, negative when it is mated. The king is captured one ply after the mate, so
// a side that mates at ply p scores MATE_VALUE - 1 - p, and one mated at ply p scores p - 31999.
constexpr int plies_to_mate(int value) {
    return value > 0 ? MATE_VALUE - 1 - value : -(value + MATE_VALUE - 1);
}

// The same distance in moves of the side to move, the mate itself included: a mate at ply 1 or 2
// is one move away. Negative when the side to move is mated.
constexpr int moves_to_mate(int value) {
    const int plies = plies_to_mate(value);
    return plies > 0 ? (plies + 1) / 2 : -((1 - plies) / 2);
}

}  // namespace torvex
