// Drawing the position: the small drawing of letters or the big one of block characters, with
// white or black at the bottom. Only draws: no clearing, and row 1 is never written.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void draw_board(const GameState& game, Console& console);
// The board that a command draws along with its work (a take back, a new opening, computer-computer
// play), whether or not blind mode is on. A brief console is read out line by line, where a board
// of block characters is only noise, so there it comes only when blind mode is off.
void draw_board_in_passing(const GameState& game, Console& console);
void print_square_fill(Console& console, int shade);

}  // namespace torvex
