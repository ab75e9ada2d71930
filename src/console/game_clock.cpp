#include "console/game_clock.hpp"

#include "board/mating_material.hpp"
#include "console/countdown.hpp"
#include "console/game_end.hpp"

namespace torvex {

namespace {

void flag_falls(GameState& state, Console& console, GameRecord& record, int side) {
    state.countdown.seconds_left[side] = 0;
    stop_clock(state);
    decide_game(state, console, record, flag_fallen(side, side_cannot_mate(state, -side)));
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
    return true;
}

bool clock_after_move(GameState& state, Console& console, GameRecord& record) {
    if (!has_time_limit(state) || charge_move(state, console)) {
        return false;
    }
    flag_falls(state, console, record, -state.side_to_move);
    return true;
}

}  // namespace torvex
