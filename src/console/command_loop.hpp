// Start-up and the command loop: the help, the two-letter commands, the player's moves and the
// computer's answers, computer-computer play, the depth dialogue and the farewell.
#pragma once

#include <functional>
#include <string>

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "console/pgn_file.hpp"
#include "platform/console.hpp"

namespace torvex {

// Called before every prompt of the command loop (so after start-up and after each command), when
// the position is at rest: tests and the fuzzer check the state there, and the fuzzer also keeps
// the search depth low.
using PromptHook = std::function<void(GameState&)>;

// Start-up (settings file, standard position, or the FEN when one is given, or the end of a game
// read back from a file), the command loop, and the end. Returns when EN has been obeyed or the
// input has ended. With a PGN path every game goes to that file as well; with a time limit the
// clocks count down.
void run_console_game(Console& console, const std::string& start_fen,
                      const PromptHook& before_prompt = {}, const PgnOutput& pgn_output = {},
                      const Wording& wording = {}, const PgnGame* resumed_game = nullptr,
                      const TimeControl& time_control = {});

void command_loop(GameState& game, Console& console, GameRecord& record,
                  const PromptHook& before_prompt = {});
void show_help(Console& console);
// Asks for the new search depth and takes it when it is valid (true); otherwise says so.
bool ask_search_depth(GameState& game, Console& console);
void farewell(GameState& game, Console& console, GameRecord& record);

}  // namespace torvex
