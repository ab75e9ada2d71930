// Starting a game at the console: a new game from a built-in board, or a Shufflix start.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Leaves the game in progress, reads (or creates) the settings file when read_settings is 1,
// closes GAME.TXT when it is open, and starts a game from STARTING_BOARDS[position_number].
void start_new_game(GameState& game, Console& console, GameRecord& record, int read_settings,
                    int position_number);
// A standard game whose pawn pairs stand on ranks 2/7 or 3/6 at random; draws the board.
void shufflix_start(GameState& game, Console& console, GameRecord& record);

}  // namespace torvex
