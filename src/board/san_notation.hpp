// Standard algebraic notation of a move in the current position: "Nbd7", "exd6", "e8=Q+", "O-O#".
#pragma once

#include <string>

#include "board/position.hpp"

namespace torvex {

// move must be one of the side to move's legal moves. The position is the same on return, but the
// move list from the current ply on serves as scratch (and last_made_move is not restored), so
// pass a working copy of a game in progress.
// The move is taken by value, since a record in the move list would be overwritten.
std::string san_notation(Position& position, MoveRecord move);

}  // namespace torvex
