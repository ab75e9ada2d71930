/*
 * Sets up the position, then clears flags that evaluate and alternative_wanted would otherwise
 * read from an earlier game.
 */
#include "engine/engine_state.hpp"

#include "board/starting_positions.hpp"

namespace torvex {

void new_engine_game(EngineState& state, int position_number) {
    set_up_starting_position(state, position_number);
    state.white_attacking = false;
    state.black_attacking = false;
    state.mate_announced = false;
}

}  // namespace torvex
