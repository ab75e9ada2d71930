// Static evaluation: material plus a positional sum whose terms follow the stage of the game.
#pragma once

#include <array>

#include "board/game_state.hpp"

namespace torvex {

constexpr int OPENING_MATERIAL = 5090;
constexpr int ENDGAME_MATERIAL = 2650;

extern const std::array<int, 99> CENTRE_TABLE;
extern const std::array<int, 89> WHITE_PAWN_TABLE;
extern const std::array<int, 89> BLACK_PAWN_TABLE;

// Score from the view of the side to move; MATE_VALUE - ply when it can capture the enemy king.
// Writes in_check, pawn_count, the attacking flags and the pawn structure.
int evaluate(GameState& state);
void scan_pawn_structure(GameState& state);
int evaluate_white_pawn(const GameState& state, int square, int row, int file, int development);
int evaluate_black_pawn(const GameState& state, int square, int row, int file, int development);

}  // namespace torvex
