// The clocks of a game with a time limit as the game goes: started at the prompt, charged after
// every move, stopped at the end, and a flag that falls ends the game.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Before the prompt and before the computer thinks: the clock of the side to move runs while
// the game goes on, and no clock runs once it is over.
void keep_clock(GameState& game, Console& console, const GameRecord& record);

// The side to move's time has run out: the game ends (a draw when the other side cannot mate).
// True when it did.
bool end_if_flag_fallen(GameState& game, Console& console, GameRecord& record);

// While a line is awaited: the warnings of a player whose time runs short, and a flag that falls
// where its announcement can be shown at once.
void clock_while_waiting(GameState& game, Console& console, GameRecord& record);

// After a move: the mover is charged; a mover whose time had run out loses on time, and true is
// returned.
bool clock_after_move(GameState& game, Console& console, GameRecord& record);

}  // namespace torvex
