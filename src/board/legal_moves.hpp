// Which of the pseudo-legal moves are legal, and whether the side to move is in check.
#pragma once

#include <vector>

#include "board/position.hpp"

namespace torvex {

// The side to move's king is attacked.
bool side_to_move_in_check(const Position& position);
// Makes and takes back move_list[index]: legal when the mover's king is not left attacked.
// The position is unchanged afterwards, but last_made_move is not restored.
bool move_is_legal(Position& position, int index);
// Generates the current ply's moves (replacing that part of the move list) and looks for a legal
// one.
bool has_legal_move(Position& position);
// The side to move's legal moves, in the order they are generated. Works on a copy of the
// position, for a question that must leave the game as it stands.
std::vector<MoveRecord> legal_moves(const Position& position);

}  // namespace torvex
