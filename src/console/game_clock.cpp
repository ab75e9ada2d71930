#include "console/game_clock.hpp"

#include "board/mating_material.hpp"
#include "console/countdown.hpp"
#include "console/game_end.hpp"
#include "console/thinking_display.hpp"
#include "console/time_warnings.hpp"

namespace torvex {

namespace {

void flag_falls(GameState& state, Console& console, GameRecord& record, int side) {
    state.countdown.seconds_left[side] = 0;
    stop_clock(state);
    decide_game(state, console, record, flag_fallen(side, side_cannot_mate(state, -side)));
}

// The clock lines were drawn before the move was charged.
void show_clocks_in_passing(const GameState& state, Console& console) {
    if (console.brief()) {
        return;
    }
    const int row = console.cursor_row();
    const int column = console.cursor_column();
    print_clocks(state, console);
    console.move_cursor(row, column);
}

}  // namespace

void keep_clock(GameState& state, Console& console, const GameRecord& record) {
    if (!has_time_limit(state)) {
        return;
    }
    if (is_over(game_outcome(record.game()))) {
        stop_clock(state);
    } else if (!clock_running(state)) {
        start_clock(state, console);
    }
}

bool end_if_flag_fallen(GameState& state, Console& console, GameRecord& record) {
    if (!has_time_limit(state) || !clock_running(state) ||
        seconds_left(state, console, state.side_to_move) > 0 ||
        is_over(game_outcome(record.game()))) {
        return false;
    }
    flag_falls(state, console, record, state.side_to_move);
    show_clocks_in_passing(state, console);
    return true;
}

void clock_while_waiting(GameState& state, Console& console, GameRecord& record) {
    warn_if_time_short(state, console);
    if (console.prints_clear_of_typing()) {
        end_if_flag_fallen(state, console, record);
    }
}

bool clock_after_move(GameState& state, Console& console, GameRecord& record) {
    if (!has_time_limit(state)) {
        return false;
    }
    const bool in_time = charge_move(state, console);
    if (!in_time) {
        flag_falls(state, console, record, -state.side_to_move);
    }
    show_clocks_in_passing(state, console);
    return !in_time;
}

}  // namespace torvex
