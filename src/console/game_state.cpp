#include "console/game_state.hpp"

namespace torvex {

void reset_session(SessionState& session) {
    session.white_at_bottom = 1;
    session.game_finished = 0;
    session.white_time_total = 0;
    session.black_time_total = 0;
    session.pause_seconds = 0;
    session.clock_start_mark = 0;
    session.clock_stop_mark = 0;
    session.print_to_file = 0;
    session.print_to_printer = 0;
    session.player_vs_player = 0;
}

void new_game(GameState& state, int position_number) {
    new_engine_game(state, position_number);
    reset_session(state);
}

}  // namespace torvex
