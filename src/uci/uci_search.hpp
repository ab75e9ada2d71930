// The engine protocol's search on a thread of its own, so that the input loop keeps reading: the
// time budget, the stop signal, an info line after every iteration and the best move at the end.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/engine_state.hpp"
#include "engine/root_search.hpp"
#include "uci/go_limits.hpp"
#include "uci/uci_output.hpp"

namespace torvex {

using SearchClock = std::chrono::steady_clock;

class UciSearch {
  public:
    explicit UciSearch(UciOutput& output);
    ~UciSearch();  // stops a running search and waits for it
    UciSearch(const UciSearch&) = delete;
    UciSearch& operator=(const UciSearch&) = delete;

    // A search has started and its best move has not been written yet.
    bool running() const { return busy_.load(); }
    // The running search ends only on "stop" (go infinite, or a go without limits).
    bool endless() const { return running() && limits_.infinite; }
    // Starts searching a copy of position; the time budget counts from started, the arrival of the
    // "go". variety: now and then the second-best move is played, as at the console.
    void start(const EngineState& position, const GoLimits& limits, bool variety,
               SearchClock::time_point started);
    // Ends a running search, which still writes its best move, and waits for that.
    void stop();
    // Waits for a limited search to write its move; an endless one is stopped.
    void finish();
    // A new game: the mates found in the last one no longer keep the second-best move away.
    void forget_mates() { mate_announced_ = false; }

  private:
    void run();
    // Searches and returns the move to play in from-to form, or "0000" when there is none.
    std::string search_and_choose(EngineState& state);
    int chosen_move(EngineState& state, const RootSearchOutcome& outcome, int root_in_check);
    void watch_the_clock();

    UciOutput& output_;
    std::unique_ptr<EngineState> root_;      // the position as given
    std::unique_ptr<EngineState> searched_;  // the copy the search works on
    GoLimits limits_;
    TimeBudget budget_;
    bool variety_ = false;
    SearchClock::time_point started_;

    std::atomic<bool> stop_signal_{false};
    std::atomic<bool> busy_{false};
    std::atomic<bool> mate_announced_{false};
    std::mutex mutex_;  // guards search_done_ and the waits on stop_signal_
    std::condition_variable wake_;
    bool search_done_ = false;
    std::thread worker_;
    std::mt19937 random_;
};

}  // namespace torvex
