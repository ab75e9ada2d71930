// Start-up and the command loop: the help, the two-letter commands, the player's moves and the
// computer's answers, computer-computer play, the depth dialogue and the farewell.
#pragma once

#include <string>

#include "board/game_state.hpp"
#include "console/game_record.hpp"
#include "platform/console.hpp"

namespace torvex {

// Start-up (settings file, standard position, or the FEN when one is given), the command loop,
// and the end. Returns when EN has been obeyed or the input has ended.
void run_console_game(Console& console, const std::string& start_fen);

void command_loop(GameState& state, Console& console, GameRecord& record);
void show_help(Console& console);
void ask_search_depth(GameState& state, Console& console);
void farewell(GameState& state, Console& console, GameRecord& record);

}  // namespace torvex
