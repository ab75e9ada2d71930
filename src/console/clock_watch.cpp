/*
 * Stands between the root search and the hooks it wraps, adding a time limit to what they report.
 * The constructor turns the mover's clock into a budget, and the iteration hooks keep track of
 * where the search is. From that, stop_requested declines to begin an iteration too late, while
 * the deadline in the shared signals bounds one already under way.
 */
#include "console/clock_watch.hpp"

#include <cmath>

#include "console/countdown.hpp"

namespace torvex {

namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000;

}  // namespace

ClockWatch::ClockWatch(GameState& game, Console& console, RootSearchHooks& shown)
    : state_(game), shown_(shown), started_(std::chrono::steady_clock::now()) {
    if (!has_time_limit(game)) {
        return;
    }
    const double left = seconds_left(game, console, game.side_to_move);
    budget_ = clock_budget(
        std::llround(std::max(left, 0.0) * MILLISECONDS_PER_SECOND),
        std::llround(game.time_control.increment_seconds * MILLISECONDS_PER_SECOND), 0);
    // The game now points into this object, so the watch must outlive the search; the destructor
    // takes the pointer back.
    game.signals = &signals_;
}

ClockWatch::~ClockWatch() {
    if (state_.signals == &signals_) {
        state_.signals = nullptr;
    }
}

// True whenever a limit is set and no key was seen, so it tells clock from key only once the
// search has stopped.
bool ClockWatch::time_up() const {
    return budget_.hard > 0 && !key_pressed_;
}

int64_t ClockWatch::elapsed_milliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_)
        .count();
}

bool ClockWatch::stop_requested() {
    if (shown_.stop_requested()) {
        key_pressed_ = true;
        return true;
    }
    // The first iteration always ends, so that there is a move to play.
    return budget_.hard > 0 && starting_iteration_ && iteration_ > 1 &&
           elapsed_milliseconds() >= budget_.latest_start;
}

// A key within a root move stops the search as one between root moves does.
bool ClockWatch::interrupted() {
    key_pressed_ = key_pressed_ || shown_.interrupted();
    return key_pressed_;
}

void ClockWatch::iteration_started(const EngineState& engine, int iteration) {
    iteration_ = iteration;
    starting_iteration_ = true;
    if (budget_.hard > 0 && iteration == 2) {
        // Counted from the construction, not from now: with 3000 ms and iteration 2 starting after
        // 200, 2800 remain.
        signals_.deadline = started_ + std::chrono::milliseconds(budget_.hard);
    }
    shown_.iteration_started(engine, iteration);
}

void ClockWatch::root_move_started(const EngineState& engine, int iteration, int index) {
    shown_.root_move_started(engine, iteration, index);
}

void ClockWatch::first_move_searched(const EngineState& engine, int iteration, int value) {
    // From here latest_start no longer stops this iteration.
    starting_iteration_ = false;
    shown_.first_move_searched(engine, iteration, value);
}

void ClockWatch::new_best_line(const EngineState& engine, int iteration, int value) {
    shown_.new_best_line(engine, iteration, value);
}

void ClockWatch::iteration_finished(const EngineState& engine, int iteration, int root_alpha) {
    shown_.iteration_finished(engine, iteration, root_alpha);
}

}  // namespace torvex
