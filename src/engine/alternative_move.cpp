/*
 * Sets a margin and a range by depth and pawns, then requires the draw and the other conditions to
 * hold together.
 */
#include "engine/alternative_move.hpp"

#include "engine/mate_score.hpp"

namespace torvex {

bool alternative_wanted(const EngineState& engine, int search_depth,
                        const RootSearchOutcome& outcome, bool root_in_check,
                        double random_fraction) {
    int margin = 21;
    int range = 4;
    if (search_depth < 4) {
        margin = 10;
        range = 5;
    } else if (engine.pawn_count == 0) {
        margin = 5;
        range = 3;
    }
    // r is 1 for a fraction below 1 / range: with range 4, 0.2 gives 1.8, cut to 1, while 0.25
    // gives 2.
    const int r = static_cast<int>(range * random_fraction + 1);
    // With margin 21 and a last_value of 30, displaced_value must be above 9.
    return r == 1 && outcome.root_move_count >= 2 && !root_in_check && !engine.mate_announced &&
           engine.move_list[0].captured == 0 && -MATE_THRESHOLD < outcome.root_alpha &&
           outcome.root_alpha < MATE_THRESHOLD &&
           outcome.last_value - margin < outcome.displaced_value;
}

}  // namespace torvex
