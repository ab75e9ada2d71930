// The occasional choice of the second root move instead of the best, so that the computer does
// not always play alike. The console's computer move and the engine protocol share it.
#pragma once

#include "engine/engine_state.hpp"
#include "engine/root_search.hpp"

namespace torvex {

// True when the record at index 1 is to be played instead of the best: a random draw allows it,
// the position is quiet and the second move came close. search_depth sets the margin and the odds;
// random_fraction (0 up to 1) is the draw. The caller still has to see that the move is legal.
bool alternative_wanted(const EngineState& engine, int search_depth,
                        const RootSearchOutcome& outcome, bool root_in_check,
                        double random_fraction);

}  // namespace torvex
