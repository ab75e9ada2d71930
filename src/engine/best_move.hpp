// The search's best move in a position and its value, for a caller that only wants the answer:
// the puzzles' defence and checks, and the making of the puzzles.
#pragma once

#include "engine/engine_state.hpp"

namespace torvex {

struct SearchedMove {
    MoveRecord move{};  // from 0: the side to move has no legal move
    int value = 0;      // for the side to move; a mate score when a mate was found
};

// Searches the state's position to depth (1 to 9) as the root. The position is the same on return.
SearchedMove best_move(EngineState& engine, int depth);

// The side to move is mated within plies half-moves from the position, whatever it plays. The
// search goes two plies deeper than the mate (to 9 at most), so that a quiet move near its horizon
// cannot hide the mate from it.
bool mated_within(EngineState& engine, int plies);

}  // namespace torvex
