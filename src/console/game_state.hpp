// The whole state of one game at the console: the engine's state with the position inside it, and
// the session's settings, clocks and record flags.
#pragma once

#include <cstdint>

#include "engine/engine_state.hpp"

namespace torvex {

// Flags hold exactly 0 or 1.
struct SessionState {
    // Settings, kept from one game to the next.
    int search_depth = 0;
    int show_board = 0;
    int small_board = 0;
    int beep_on = 0;

    // Reset by every new game.
    int white_at_bottom = 1;
    int player_vs_player = 0;
    int print_to_printer = 0;
    int print_to_file = 0;
    int pause_seconds = 0;
    int game_finished = 0;
    int32_t white_time_total = 0;
    int32_t black_time_total = 0;
    int32_t clock_start_mark = 0;  // 0: no interval is running
    int32_t clock_stop_mark = 0;

    // 1 while the last line of the record (on the printer, in GAME.TXT) waits for black's move.
    int record_line_open = 0;

    bool operator==(const SessionState&) const = default;
};

struct GameState : EngineState, SessionState {
    bool operator==(const GameState&) const = default;
};

// Clears what a new game clears and keeps the settings (print_to_file is cleared here; closing
// the file is the caller's).
void reset_session(SessionState& session);

// A new game from STARTING_BOARDS[position_number]: the engine's reset and the session's.
void new_game(GameState& state, int position_number);

}  // namespace torvex
