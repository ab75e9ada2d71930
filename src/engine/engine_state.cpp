/*
 * Starts a game by setting up the board and clearing the attacking flags and the mate
 * announcement.
 */
#include "engine/engine_state.hpp"

#include "board/starting_positions.hpp"

namespace torvex {

void new_engine_game(EngineState& engine, int position_number) {
    set_up_starting_position(engine, position_number);
    engine.white_attacking = false;
    engine.black_attacking = false;
    engine.mate_announced = false;
}

}  // namespace torvex
