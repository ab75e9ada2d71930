// The position of a game in FEN notation with its move counters, which the game's record gives:
// the board alone does not know how many moves were played or when a pawn last moved.
#pragma once

#include <string>

#include "console/game_state.hpp"
#include "console/pgn_file.hpp"

namespace torvex {

// The move number a FEN gives its position, or 1 when it has none.
int fen_move_number(const std::string& fen);

// The FEN of the state, which stands where game's moves have led from its start.
std::string game_fen(const GameState& state, const PgnGame& game);

}  // namespace torvex
