// The recursive alpha-beta search below the root, with its move picker and best-line store.
#pragma once

#include "board/game_state.hpp"

namespace torvex {

constexpr int SEARCH_PLY_LIMIT = 19;
constexpr int QUIESCENCE_FLOOR = -4;
constexpr int RECAPTURE_WINDOW = 150;

int search(GameState& state, int alpha, int beta, int depth);
// The pick before the next one from the same list; index -1 before the first.
struct PreviousPick {
    int index = -1;
    int score = 0;
};

// Index of the best untried record of the current ply (marked tried), or -1; previous is the
// caller's record of the last pick from this list, and is updated.
int next_best_move(GameState& state, PreviousPick& previous);
void store_best_line(GameState& state, int index);

}  // namespace torvex
