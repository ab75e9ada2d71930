// Static evaluation: material plus a positional sum whose terms follow the stage of the game.
// The weights are in engine/evaluation_weights.hpp, the tables in engine/evaluation_tables.hpp,
// the pawns' terms in engine/pawn_terms.hpp.
#pragma once

#include "engine/engine_state.hpp"
#include "engine/pawn_cache.hpp"

namespace torvex {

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
// Writes in_check, pawn_count and the attacking flags.
int evaluate(EngineState& engine);

// The terms evaluate sums, with the same effects on pawn_count and the attacking flags, for a
// position in which the side to move cannot capture the enemy king. The pawn values come from
// the cache when it holds them; without a cache they are worked out afresh.
EvaluationTerms evaluation_terms(EngineState& engine, PawnCache* cache);

}  // namespace torvex
