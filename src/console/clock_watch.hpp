// The computer's search held to its clock: with a time limit it stops by the time rule that the
// engine protocol plays by, and the move found so far is played; without one it is left alone.
#pragma once

#include <chrono>

#include "console/game_state.hpp"
#include "engine/root_search.hpp"
#include "engine/time_budget.hpp"
#include "platform/console.hpp"

namespace torvex {

// Passes every hook on to the display (or the key watch) that it wraps.
class ClockWatch : public RootSearchHooks {
  public:
    ClockWatch(GameState& game, Console& console, RootSearchHooks& shown);
    ~ClockWatch() override;
    ClockWatch(const ClockWatch&) = delete;
    ClockWatch& operator=(const ClockWatch&) = delete;

    // The search was stopped by the clock, not by a key: its best move so far stands.
    bool time_up() const;

    bool stop_requested() override;
    bool interrupted() override;
    void iteration_started(const EngineState& engine, int iteration) override;
    void root_move_started(const EngineState& engine, int iteration, int index) override;
    void first_move_searched(const EngineState& engine, int iteration, int value) override;
    void new_best_line(const EngineState& engine, int iteration, int value) override;
    void iteration_finished(const EngineState& engine, int iteration, int root_alpha) override;

  private:
    int64_t elapsed_milliseconds() const;

    GameState& state_;
    RootSearchHooks& shown_;
    TimeBudget budget_;
    SearchSignals signals_;
    std::chrono::steady_clock::time_point started_;
    int iteration_ = 0;
    bool starting_iteration_ = false;
    bool key_pressed_ = false;
};

}  // namespace torvex
