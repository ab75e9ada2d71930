/*
 * Keeps each side's remaining time as a stored balance plus one shared start mark for the running
 * clock. Queries subtract the time since that mark without storing it; charge_move books it to the
 * mover and sets a new mark for the opponent.
 */
#include "console/countdown.hpp"

#include <cmath>

#include "console/clocks.hpp"

namespace torvex {

namespace {

constexpr double SECONDS_PER_DAY = 86400;
constexpr int SECONDS_PER_MINUTE = 60;

// The console's timer restarts at midnight.
double seconds_between(double start, double stop) {
    double seconds = stop - start;
    // From 86390 to 5 the difference is -86385, which becomes 15 seconds; a smaller step backwards
    // counts as 0.
    if (seconds < -SECONDS_PER_DAY / 2) {
        seconds += SECONDS_PER_DAY;
    }
    return seconds > 0 ? seconds : 0;
}

}  // namespace

bool has_time_limit(const GameState& game) {
    return game.time_control.minutes > 0;
}

void reset_countdown(SessionState& session) {
    session.countdown = {};
    for (const int side : {WHITE, BLACK}) {
        session.countdown.seconds_left[side] = session.time_control.minutes * SECONDS_PER_MINUTE;
        // A warning at the whole time or above would come before anyone has thought.
        arm_warnings(session, side);
    }
}

void start_clock(GameState& game, Console& console) {
    game.countdown.running_since = console.timer();
}

void stop_clock(GameState& game) {
    // A negative mark means stopped, since 0 is a valid reading at midnight.
    game.countdown.running_since = -1;
}

bool clock_running(const GameState& game) {
    return game.countdown.running_since >= 0;
}

double seconds_left(const GameState& game, Console& console, int side) {
    double left = game.countdown.seconds_left[side];
    if (clock_running(game) && side == game.side_to_move) {
        left -= seconds_between(game.countdown.running_since, console.timer());
    }
    return left;
}

bool charge_move(GameState& game, Console& console) {
    // The move must already be made, so the side to move is now the opponent.
    const int mover = -game.side_to_move;
    double& left = game.countdown.seconds_left[mover];
    if (clock_running(game)) {
        left -= seconds_between(game.countdown.running_since, console.timer());
    }
    // Exactly 0 left is already too late and earns no increment.
    const bool in_time = left > 0;
    if (in_time) {
        left += game.time_control.increment_seconds;
    }
    arm_warnings(game, mover);
    start_clock(game, console);
    return in_time;
}

void arm_warnings(SessionState& session, int side) {
    const std::vector<int>& warnings = session.time_control.warnings;
    std::size_t next = 0;
    // Needs the warnings in descending order: with 60, 30, 10 and 45 seconds left, the index stops
    // at 1.
    while (next < warnings.size() && warnings[next] >= session.countdown.seconds_left[side]) {
        ++next;
    }
    session.countdown.next_warning[side] = next;
}

std::string time_in_words(double seconds) {
    return duration(static_cast<int32_t>(seconds > 0 ? std::floor(seconds) : 0));
}

}  // namespace torvex
