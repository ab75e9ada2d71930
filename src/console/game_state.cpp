/*
 * Starts a game by resetting the engine's part of the state first and the session's part after it,
 * where clocks and output flags are cleared and settings such as the search depth are left alone.
 */
#include "console/game_state.hpp"

#include "console/countdown.hpp"

namespace torvex {

void reset_session(SessionState& session) {
    session.white_at_bottom = true;
    session.game_finished = false;
    session.white_time_total = 0;
    session.black_time_total = 0;
    session.pause_seconds = 0;
    session.clock_start_mark = 0;
    session.clock_stop_mark = 0;
    reset_countdown(session);
    session.print_to_file = false;
    session.print_to_printer = false;
    session.player_vs_player = false;
}

void new_game(GameState& game, int position_number) {
    new_engine_game(game, position_number);
    reset_session(game);
}

}  // namespace torvex
