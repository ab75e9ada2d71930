#include "console/clock_watch.hpp"

#include <cmath>

#include "console/countdown.hpp"

namespace torvex {

namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000;

}  // namespace

ClockWatch::ClockWatch(GameState& state, Console& console, RootSearchHooks& shown)
    : state_(state), shown_(shown), started_(std::chrono::steady_clock::now()) {
    if (!has_time_limit(state)) {
        return;
    }
    const double left = seconds_left(state, console, state.side_to_move);
    budget_ = clock_budget(
        std::llround(std::max(left, 0.0) * MILLISECONDS_PER_SECOND),
        std::llround(state.time_control.increment_seconds * MILLISECONDS_PER_SECOND), 0);
    state.signals = &signals_;
}

ClockWatch::~ClockWatch() {
    if (state_.signals == &signals_) {
        state_.signals = nullptr;
    }
}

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

void ClockWatch::iteration_started(const EngineState& state, int iteration) {
    iteration_ = iteration;
    starting_iteration_ = true;
    if (budget_.hard > 0 && iteration == 2) {
        signals_.deadline = started_ + std::chrono::milliseconds(budget_.hard);
    }
    shown_.iteration_started(state, iteration);
}

void ClockWatch::root_move_started(const EngineState& state, int iteration, int index) {
    shown_.root_move_started(state, iteration, index);
}

void ClockWatch::first_move_searched(const EngineState& state, int iteration, int value) {
    starting_iteration_ = false;
    shown_.first_move_searched(state, iteration, value);
}

void ClockWatch::new_best_line(const EngineState& state, int iteration, int value) {
    shown_.new_best_line(state, iteration, value);
}

void ClockWatch::iteration_finished(const EngineState& state, int iteration, int root_alpha) {
    shown_.iteration_finished(state, iteration, root_alpha);
}

}  // namespace torvex
