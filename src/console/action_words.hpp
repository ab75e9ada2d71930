// One short line for each action at the console, for a reader of brief lines and a listener: what
// a command did ("Taken back: pawn c7 to c5; black to move", "file output on"), which position a
// game starts from, and the result of PM and EV in words.
#pragma once

#include <string>
#include <string_view>

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// A line of brief output (shown with the squares in letters) that is also said (with the files
// as the player hears them). The full screen and plain text keep their own rows, so there it is
// only said.
void tell(Console& console, const std::string& shown, const std::string& said);
void tell(Console& console, const std::string& text);

// "white to move"
std::string side_to_move_words(const GameState& game);

// A new game or a position set up: "Ruy Lopez, black to move".
void tell_start(const GameState& game, Console& console, std::string_view position_name);

// The pseudo-legal moves from move_list[first] up to move_count: "21 moves: knight b1 to a3, ...".
std::string move_list_in_words(const GameState& game, int first, FileNames files);

// The evaluation from the view of the side to move: "Assessment 81: white is better by 0.8
// pawns".
std::string assessment_in_words(const GameState& game, int score);

}  // namespace torvex
