/*
 * Runs the clocks of a timed game and ends the game when a flag falls. keep_clock starts or stops
 * the clock to match the recorded outcome. A flag is found fallen either while the side to move
 * still thinks, by end_if_flag_fallen, or when its move is charged, by clock_after_move; both pass
 * the loser to flag_falls.
 */
#include "console/game_clock.hpp"

#include "board/mating_material.hpp"
#include "console/countdown.hpp"
#include "console/game_end.hpp"
#include "console/thinking_display.hpp"
#include "console/time_warnings.hpp"

namespace torvex {

namespace {

void flag_falls(GameState& game, Console& console, GameRecord& record, int side) {
    game.countdown.seconds_left[side] = 0;
    stop_clock(game);
    decide_game(game, console, record, flag_fallen(side, side_cannot_mate(game, -side)));
}

// The clock lines were drawn before the move was charged.
void show_clocks_in_passing(const GameState& game, Console& console) {
    if (console.brief()) {
        return;
    }
    const int row = console.cursor_row();
    const int column = console.cursor_column();
    print_clocks(game, console);
    console.move_cursor(row, column);
}

}  // namespace

void keep_clock(GameState& game, Console& console, const GameRecord& record) {
    if (!has_time_limit(game)) {
        return;
    }
    if (is_over(game_outcome(record.game()))) {
        stop_clock(game);
    } else if (!clock_running(game)) {
        start_clock(game, console);
    }
}

bool end_if_flag_fallen(GameState& game, Console& console, GameRecord& record) {
    if (!has_time_limit(game) || !clock_running(game) ||
        seconds_left(game, console, game.side_to_move) > 0 ||
        is_over(game_outcome(record.game()))) {
        return false;
    }
    flag_falls(game, console, record, game.side_to_move);
    show_clocks_in_passing(game, console);
    return true;
}

void clock_while_waiting(GameState& game, Console& console, GameRecord& record) {
    warn_if_time_short(game, console);
    // Where an announcement would run into the typing, the flag is left for a later check.
    if (console.prints_clear_of_typing()) {
        end_if_flag_fallen(game, console, record);
    }
}

bool clock_after_move(GameState& game, Console& console, GameRecord& record) {
    if (!has_time_limit(game)) {
        return false;
    }
    const bool in_time = charge_move(game, console);
    if (!in_time) {
        // The move has been made, so side_to_move is already the opponent and its negative is the
        // mover.
        flag_falls(game, console, record, -game.side_to_move);
    }
    show_clocks_in_passing(game, console);
    return !in_time;
}

}  // namespace torvex
