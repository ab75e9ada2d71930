// Squares as the questions take and tell them: a square typed in either case, and what stands on
// a square or along a line of squares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/answer_layout.hpp"
#include "console/game_state.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

// The square named in either case ("e4", "E4"), or 0.
int square_named(std::string_view text);

// "white pawn", or "empty".
std::string contents(const GameState& game, int square);

// "File e: e1 white king, e4 white pawn": what stands on a line of squares, the empty ones left
// out, the squares named as names gives them.
Answer line_of_squares(const GameState& game, const std::string& title,
                       const std::vector<int>& squares, FileNames names);

}  // namespace torvex
