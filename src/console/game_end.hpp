// The end of a game that the board does not show as a mate or stalemate: a draw by the rules,
// found between moves, and an end decided by the players or the clock. Once there is one, moves
// are refused until a take-back or a new game.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// The game has ended with legal moves still on the board.
bool ended_with_moves_left(const GameRecord& record);

// The answer to a move or an offer once the game is over: how to go on from it.
void say_game_is_over(const GameState& game, Console& console, const GameRecord& record);

// Announces how the game ended, in text and speech, with one beep, on the row above the prompt.
void announce_ending(GameState& game, Console& console, const Outcome& outcome);

// After a move, and before the computer is to move: a game that the rules draw, or that has been
// decided, is announced, marked finished and goes to the PGN file. True when the game is over
// so.
bool end_if_over_with_moves_left(GameState& game, Console& console, GameRecord& record);

// The players or the clock end the game: announced, marked finished, and sent to the PGN file.
void decide_game(GameState& game, Console& console, GameRecord& record, const Outcome& outcome);

}  // namespace torvex
