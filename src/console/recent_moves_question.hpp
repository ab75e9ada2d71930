// "/r 8": the last half-moves of the game as it now stands, in words, with their numbers.
#pragma once

#include <string_view>

#include "console/answer_layout.hpp"
#include "console/pgn_file.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

// The argument is how many half-moves, 5 when it is empty; the answer names the squares as names
// gives them.
Answer recent_moves_answer(const PgnGame& game, std::string_view argument, FileNames names);

}  // namespace torvex
