// Questions asked at the prompt: a line that begins with "/" asks how the game stands and changes
// nothing in it. Each answer is a list of text lines, written from row 1 and spoken as a whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/game_state.hpp"
#include "console/pgn_file.hpp"
#include "platform/console.hpp"

namespace torvex {

// No move and no command begins with "/", so such a line is always a question.
bool is_question(std::string_view line);

// The answer to the question as typed (its case kept), in lines that each fit in a row, and no
// more of them than fit above the prompt. game holds the moves played since the start of the
// game; the console is read for the clock only.
std::vector<std::string> answer_question(const GameState& state, const PgnGame& game,
                                         std::string_view question, Console& console);

// Answers the question on the cleared screen, from row 1.
void ask_question(const GameState& state, const PgnGame& game, std::string_view question,
                  Console& console);

}  // namespace torvex
