// Reading a position in FEN notation into the game state, set up as the position editor would.
#pragma once

#include <string>
#include <string_view>

#include "board/position.hpp"

namespace torvex {

// On success sets the state from the FEN and returns an empty string. On failure returns a message
// naming what is wrong and leaves the state unchanged.
[[nodiscard]] std::string read_fen(Position& state, std::string_view fen);

}  // namespace torvex
