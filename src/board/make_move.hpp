// Making and taking back moves, and turning the position after a root move into the new root.
#pragma once

#include "board/game_state.hpp"

namespace torvex {

void make_move(GameState& state, int index);
// index must be the move made last that has not yet been taken back.
void unmake_move(GameState& state, int index);
void rebase_root(GameState& state);

}  // namespace torvex
