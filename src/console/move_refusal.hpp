// Why a move the player typed cannot be played, in words for a listener: "the pawn on e2 cannot
// move to e5", "castling is not allowed here: the rook on h1 has moved".
#pragma once

#include <string>

#include "console/game_state.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

// Squares are named as files names them. from and to are playing squares, and no generated move of
// the side to move goes from one to the other.
std::string unplayable_move_reason(const GameState& game, int from, int to, FileNames files);

// Castling (CASTLE_KING_SIDE or CASTLE_QUEEN_SIDE) that is not among the generated moves.
std::string unplayable_castling_reason(const GameState& game, int castling, FileNames files);

// No move of a piece of this kind reaches to: the one such piece's reason, or that none can.
std::string unplayable_notation_reason(const GameState& game, int kind, int to, FileNames files);

// move_list[index] is a generated move that leaves the mover's king attacked: names the check it
// walks into, the check it leaves standing or the pin it breaks. The position is the same on
// return.
std::string exposed_king_reason(GameState& game, int index, FileNames files);

}  // namespace torvex
