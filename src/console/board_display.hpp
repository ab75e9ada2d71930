// Drawing the position: the small drawing of letters or the big one of block characters, with
// white or black at the bottom. Only draws: no clearing, and row 1 is never written.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void draw_board(const GameState& state, Console& console);
void print_square_fill(Console& console, int shade);

}  // namespace torvex
