// "/d e4": the two diagonals through a square, each from end to end, with what stands on them.
#pragma once

#include <string_view>

#include "console/answer_layout.hpp"
#include "console/game_state.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

// The answer names the squares as names gives them.
Answer diagonals_answer(const GameState& game, std::string_view argument, FileNames names);

}  // namespace torvex
