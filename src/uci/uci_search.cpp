#include "uci/uci_search.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "engine/alternative_move.hpp"
#include "engine/evaluation.hpp"
#include "engine/mate_score.hpp"
#include "uci/uci_moves.hpp"

namespace torvex {

namespace {

int64_t milliseconds_since(SearchClock::time_point started) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SearchClock::now() - started)
        .count();
}

// A root value of 31999 - p mates the opponent at ply p, one of p - 31999 is mated at ply p;
// the protocol counts moves, negative when the side to move is the one mated.
std::string score_text(int value) {
    if (value >= MATE_THRESHOLD) {
        const int ply = MATE_VALUE - 1 - value;
        return "mate " + std::to_string((ply + 1) / 2);
    }
    if (value <= -MATE_THRESHOLD) {
        const int ply = value + MATE_VALUE - 1;
        return "mate -" + std::to_string((ply + 1) / 2);
    }
    return "cp " + std::to_string(value);
}

// Reports every iteration and ends the search when the time is up: no new iteration after the
// soft budget (the stop signal, set by the clock watch or "stop", covers the rest).
class ProtocolHooks : public RootSearchHooks {
  public:
    ProtocolHooks(UciOutput& output, const std::atomic<bool>& stop_signal, TimeBudget budget,
                  SearchClock::time_point started)
        : output_(output), stop_signal_(stop_signal), budget_(budget), started_(started) {}

    bool stop_requested() override {
        if (stop_signal_.load()) {
            return true;
        }
        return first_move_pending_ && iteration_ > 1 && budget_.soft > 0 &&
               milliseconds_since(started_) >= budget_.soft;
    }
    void iteration_started(const EngineState& /*state*/, int iteration) override {
        iteration_ = iteration;
        first_move_pending_ = true;
    }
    // The root line is cleared before every root move, so it is kept whenever a best move stores
    // it.
    void first_move_searched(const EngineState& state, int /*iteration*/, int /*value*/) override {
        first_move_pending_ = false;
        best_line_ = state.best_line[0];
    }
    void new_best_line(const EngineState& state, int /*iteration*/, int /*value*/) override {
        best_line_ = state.best_line[0];
    }
    void iteration_finished(const EngineState& state, int iteration, int root_alpha) override {
        const int64_t time = milliseconds_since(started_);
        const int64_t nodes_per_second = time > 0 ? state.node_count * 1000 / time : 0;
        auto scratch = std::make_unique<EngineState>(state);
        output_.line("info depth " + std::to_string(iteration) + " score " +
                     score_text(root_alpha) + " nodes " + std::to_string(state.node_count) +
                     " nps " + std::to_string(nodes_per_second) + " time " + std::to_string(time) +
                     " pv " + line_text(*scratch, best_line_));
    }

  private:
    UciOutput& output_;
    const std::atomic<bool>& stop_signal_;
    TimeBudget budget_;
    SearchClock::time_point started_;
    int iteration_ = 0;
    bool first_move_pending_ = false;
    std::array<MovePair, PLY_STACK_SIZE> best_line_{};
};

}  // namespace

UciSearch::UciSearch(UciOutput& output)
    : output_(output),
      root_(std::make_unique<EngineState>()),
      searched_(std::make_unique<EngineState>()),
      random_(std::random_device{}()) {}

UciSearch::~UciSearch() {
    stop();
}

void UciSearch::start(const EngineState& position, const GoLimits& limits, bool variety,
                      SearchClock::time_point started) {
    if (worker_.joinable()) {
        worker_.join();  // the last search has written its move
    }
    *root_ = position;
    limits_ = limits;
    budget_ = time_budget(limits, position.side_to_move);
    variety_ = variety;
    started_ = started;
    stop_signal_ = false;
    search_done_ = false;
    busy_ = true;
    worker_ = std::thread(&UciSearch::run, this);
}

void UciSearch::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_signal_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void UciSearch::finish() {
    if (endless()) {
        stop();
    } else if (worker_.joinable()) {
        worker_.join();
    }
}

void UciSearch::watch_the_clock() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto deadline = started_ + std::chrono::milliseconds(budget_.hard);
    wake_.wait_until(lock, deadline, [this] { return search_done_ || stop_signal_.load(); });
    stop_signal_ = true;
}

void UciSearch::run() {
    std::thread clock_watch;
    if (budget_.hard > 0) {
        clock_watch = std::thread(&UciSearch::watch_the_clock, this);
    }
    const std::string move = search_and_choose(*searched_);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        search_done_ = true;
    }
    wake_.notify_all();
    if (clock_watch.joinable()) {
        clock_watch.join();
    }
    if (limits_.infinite) {
        // The interface asked for a search without end: the answer waits for its "stop".
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_signal_.load(); });
    }
    // Cleared first: the interface may send its next "go" as soon as it reads the move.
    busy_ = false;
    output_.line("bestmove " + move);
}

std::string UciSearch::search_and_choose(EngineState& state) {
    state = *root_;
    rebase_root(state);
    if (!has_legal_move(state)) {
        output_.line(side_to_move_in_check(state) ? "info depth 0 score mate 0"
                                                  : "info depth 0 score cp 0");
        return "0000";
    }
    evaluate(state);
    const int root_in_check = state.in_check;
    state.mate_announced = mate_announced_ ? 1 : 0;
    state.node_count = 0;
    state.stop_signal = &stop_signal_;
    state.node_limit = limits_.nodes > 0 ? limits_.nodes : std::numeric_limits<int64_t>::max();
    const int depth = limits_.depth > 0 ? limits_.depth : DEEPEST_ITERATION;
    ProtocolHooks hooks(output_, stop_signal_, budget_, started_);
    try {
        const RootSearchOutcome outcome = search_root(state, depth, hooks);
        if (outcome.iterations_completed > 0 &&
            (outcome.root_alpha >= MATE_THRESHOLD || outcome.root_alpha <= -MATE_THRESHOLD)) {
            mate_announced_ = true;
        }
        return coordinate_move_text(state.move_list[chosen_move(state, outcome, root_in_check)]);
    } catch (const MoveListOverflow& overflow) {
        // The search stopped halfway down a line, so only the position as given can be trusted.
        output_.note(std::string(overflow.what()) + "; the first legal move is played");
        state = *root_;
        generate_moves(state, 1);
        return coordinate_move_text(state.move_list[first_legal_root_move(state)]);
    }
}

// The best move so far stands at index 0 unless the search ended before any root move had a
// value; the first legal move of the list covers that case too.
int UciSearch::chosen_move(EngineState& state, const RootSearchOutcome& outcome,
                           int root_in_check) {
    if (variety_ && outcome.iterations_completed > 0) {
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        if (alternative_wanted(state, outcome.iterations_completed, outcome, root_in_check, draw) &&
            move_is_legal(state, 1)) {
            return 1;
        }
    }
    return first_legal_root_move(state);
}

}  // namespace torvex
