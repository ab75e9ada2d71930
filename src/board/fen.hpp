// Reading a position in FEN notation into the game state, set up as the position editor would.
#pragma once

#include <string>
#include <string_view>

#include "board/position.hpp"

namespace torvex {

// On success sets the state from the FEN and returns an empty string. On failure returns a message
// naming what is wrong and leaves the state unchanged.
[[nodiscard]] std::string read_fen(Position& position, std::string_view fen);

// The FEN's count of half-moves since the last capture or pawn move; 0 when it has none or
// cannot be read.
int fen_halfmove_clock(std::string_view fen);

}  // namespace torvex
