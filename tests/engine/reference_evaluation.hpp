// The evaluation in its plain form: one scan of the board square by square, counts of pawn
// attacks and of pawns and rooks by file, every term written out for each colour. Slow and
// obvious, so that the fast evaluation can be held against it term by term.
#pragma once

#include "console/game_state.hpp"
#include "engine/evaluation.hpp"

namespace torvex::testing {

struct ReferenceEvaluation {
    bool king_capture = false;  // the side to move can capture the enemy king
    int score = 0;              // what evaluate returns
    EvaluationTerms terms;      // from white's view; all 0 after a king capture
    int in_check = 0;
    int pawn_count = 0;
    int white_attacking = 0;
    int black_attacking = 0;
};

// Reads the attacking flags and, after a king capture, in_check and pawn_count as the state holds
// them, and returns what an evaluation leaves in their place; the state is not changed.
ReferenceEvaluation reference_evaluation(const GameState& state);

}  // namespace torvex::testing
