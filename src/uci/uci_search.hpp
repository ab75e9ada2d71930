// The engine protocol's searches on a thread of their own, so that the input loop keeps reading:
// the queue of "go" commands, the time budget, the stop signal, the info lines and the best move
// at the end of each.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/engine_state.hpp"
#include "engine/repetition.hpp"
#include "engine/root_search.hpp"
#include "engine/search_team.hpp"
#include "uci/go_limits.hpp"
#include "uci/uci_output.hpp"
#include "uci/uci_position.hpp"

namespace torvex {

using SearchClock = std::chrono::steady_clock;

// Where a search stands, written by the search and read by the thread that reports it.
struct SearchProgress {
    std::atomic<int> iteration{0};
    std::atomic<int> root_move{0};  // from * 256 + to, and the promotion piece above
    std::atomic<int> root_move_number{0};
};

// The most threads a search may use: one for each core.
int max_search_threads();

class UciSearch {
  public:
    // Throws std::system_error when the search thread cannot be started.
    explicit UciSearch(UciOutput& output);
    ~UciSearch();  // stops every search, waits for their moves
    UciSearch(const UciSearch&) = delete;
    UciSearch& operator=(const UciSearch&) = delete;

    // A search runs or waits for its turn.
    bool busy();
    // Searches a copy of game once the searches before it have written their moves; the time
    // budget counts from arrived, when the "go" came. variety: now and then the second-best move
    // is played, as at the console.
    void start(const UciGame& game, const GoLimits& limits, bool variety,
               SearchClock::time_point arrived);
    // Ends the running search and every waiting one at once; each still writes its best move.
    void stop();
    // The move pondered on was played: the "go ponder" waiting for it begins its search, its time
    // counted from now. False when none waits.
    bool ponderhit();
    // The input has ended: limited searches still run to their end, endless ones are stopped.
    // Returns once every search has written its move.
    void finish();
    // Returns once every search has written its move.
    void wait_until_idle();
    // The threads of the searches that begin from now on, the search thread's own included.
    void set_threads(int threads) { threads_ = threads; }
    // A new game: the mates found in the last one no longer keep the second-best move away.
    void forget_mates() { mate_announced_ = false; }

  private:
    struct Request {
        std::unique_ptr<UciGame> game;
        GoLimits limits;
        bool variety = false;
        SearchClock::time_point arrived;
        bool stopped = false;  // a "stop" came before it began
    };

    void serve();
    // Searches and returns the move to play in from-to form, or "0000" when there is none.
    std::string search_and_choose(const Request& request);
    std::string search_to_move(EngineState& engine, const Request& request, TimeBudget budget);
    std::thread start_reporter(const Request& request);
    // The team of the threads set, or none for one thread.
    SearchTeam* prepared_team();
    void report_progress(const Request& request);
    // Under mutex_: a stop for the running search and those waiting.
    void stop_all_locked();

    UciOutput& output_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request> waiting_;
    bool searching_ = false;    // a search has begun and its move is not written yet
    bool endless_ = false;      // it ends only on "stop"
    bool search_done_ = false;  // no progress line may be written after it is set
    bool input_ended_ = false;
    bool closing_ = false;
    SearchSignals signals_;
    SearchProgress progress_;
    std::thread worker_;

    // Used on the search thread alone.
    std::unique_ptr<EngineState> searched_;
    RepetitionWatch repetition_;
    std::unique_ptr<SearchTeam> team_;  // the helpers, when more than one thread searches
    std::atomic<int> threads_{1};
    std::atomic<bool> mate_announced_{false};
    std::mt19937 random_;
};

}  // namespace torvex
