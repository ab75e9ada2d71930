// The whole state of one game at the console: the engine's state with the position inside it, and
// the session's settings, clocks and record flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/square_in_words.hpp"
#include "engine/engine_state.hpp"

namespace torvex {

// How the game is put into words for a listener, chosen when the program starts.
struct Wording {
    FileNames files = FileNames::Letters;
    // The player's own move said back before the reply; off, the reply is heard sooner.
    bool echo_own_move = true;

    bool operator==(const Wording&) const = default;
};

// A time limit for each side, chosen when the program starts: the clocks then count down.
struct TimeControl {
    double minutes = 0;  // 0: no limit, the clocks count the time used
    int increment_seconds = 0;
    // The times left, in seconds, at which the player hears a warning, highest first.
    std::vector<int> warnings;

    bool operator==(const TimeControl&) const = default;
};

// The clocks of a game with a time limit: seconds left for each side, the console's timer when
// the running clock started (negative while none runs), and the next warning of each side.
struct Countdown {
    BySide<double> seconds_left{};
    double running_since = -1;
    BySide<std::size_t> next_warning{};
    // A warning given while a line was being typed where it could not be shown.
    std::string waiting_warning;

    bool operator==(const Countdown&) const = default;
};

// Why a typed line was not played: "Illegal move: the pawn on e2 cannot move to e5", as written
// and as said (with the files as the player wants to hear them, notation in words).
struct Refusal {
    std::string shown;
    std::string said;

    bool operator==(const Refusal&) const = default;
};

struct SessionState {
    // Settings, kept from one game to the next.
    int search_depth = 0;
    bool show_board = false;
    bool small_board = false;
    bool beep_on = false;
    Wording wording;
    TimeControl time_control;

    // Reset by every new game.
    bool white_at_bottom = true;
    bool player_vs_player = false;
    bool print_to_printer = false;
    bool print_to_file = false;
    int pause_seconds = 0;
    bool game_finished = false;
    int32_t white_time_total = 0;
    int32_t black_time_total = 0;
    int32_t clock_start_mark = 0;  // 0: no interval is running
    int32_t clock_stop_mark = 0;
    Countdown countdown;

    // True while the last line of the record (on the printer, in GAME.TXT) waits for black's move.
    bool record_line_open = false;

    // Why the last line refused as a move was refused, kept for the question /w across new games,
    // since it is about the line typed.
    Refusal last_refusal;

    bool operator==(const SessionState&) const = default;
};

struct GameState : EngineState, SessionState {
    bool operator==(const GameState&) const = default;
};

// Clears what a new game clears and keeps the settings (print_to_file is cleared here; closing
// the file is the caller's).
void reset_session(SessionState& session);

// A new game from STARTING_BOARDS[position_number]: the engine's reset and the session's.
void new_game(GameState& game, int position_number);

}  // namespace torvex
