// "/a e5": which pieces attack and defend a square; "/a": the pieces that hang, attacked and not
// defended or attacked by a piece worth less.
#pragma once

#include <string_view>

#include "console/answer_layout.hpp"
#include "console/game_state.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

// The argument is a square, or nothing for the hanging pieces of both sides; the answer names the
// squares as names gives them.
Answer attacks_answer(const GameState& game, std::string_view argument, FileNames names);

}  // namespace torvex
