// The current position in FEN notation, as a game record names the position a game starts from.
#pragma once

#include <string>

#include "board/position.hpp"

namespace torvex {

// The game state keeps no move counters, so they read "0 1": a record numbers its moves from the
// position written.
std::string write_fen(const Position& position);

}  // namespace torvex
