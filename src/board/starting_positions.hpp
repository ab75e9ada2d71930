// The seven built-in starting boards, the start of a new game and the Shufflix pawn placement.
#pragma once

#include <array>

#include "board/position.hpp"

namespace torvex {

constexpr int STARTING_POSITION_COUNT = 7;
extern const std::array<Board, STARTING_POSITION_COUNT> STARTING_BOARDS;

// The board's part of a new game: loads STARTING_BOARDS[position_number] as the root of a game
// with no move made yet.
void set_up_starting_position(Position& position, int position_number);

// Puts the sixteen pawns of a Shufflix start on an otherwise standard position:
// advanced[f - 1] set means file f has its pawns on ranks 3 and 6, else on ranks 2 and 7.
void place_shufflix_pawns(Position& position, const std::array<bool, 8>& advanced);

}  // namespace torvex
