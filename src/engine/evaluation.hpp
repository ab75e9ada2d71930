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

// The positional sum of an evaluation from white's view, term by term.
struct EvaluationTerms {
    int pawns = 0;
    int minor_pieces = 0;  // knights and bishops
    int rooks = 0;
    int queens = 0;
    int kings = 0;
    int sum() const { return pawns + minor_pieces + rooks + queens + kings; }
    bool operator==(const EvaluationTerms&) const = default;
};

// Score from the view of the side to move; MATE_VALUE - ply when it can capture the enemy king.
// Writes in_check, pawn_count, the attacking flags and the pawn structure.
int evaluate(GameState& state);
// The terms evaluate sums, with the same effects on pawn_count, the attacking flags and the pawn
// structure, for a position in which the side to move cannot capture the enemy king. The pawn
// values come from the cache when it holds them; without a cache they are worked out afresh.
EvaluationTerms evaluation_terms(GameState& state, PawnCache* cache);
void scan_pawn_structure(GameState& state);
int evaluate_white_pawn(const GameState& state, int square, int row, int file, int development);
int evaluate_black_pawn(const GameState& state, int square, int row, int file, int development);

}  // namespace torvex
