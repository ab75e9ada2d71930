#include "uci/uci_search.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <system_error>

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "engine/alternative_move.hpp"
#include "engine/evaluation.hpp"
#include "engine/mate_score.hpp"
#include "uci/uci_info.hpp"
#include "uci/uci_moves.hpp"

namespace torvex {

int max_search_threads() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

namespace {

constexpr auto REPORT_INTERVAL = std::chrono::seconds(1);

int64_t microseconds_since(SearchClock::time_point started) {
    return std::chrono::duration_cast<std::chrono::microseconds>(SearchClock::now() - started)
        .count();
}

int move_code(const MoveRecord& move) {
    return (move.promotion * 256 + move.from) * 256 + move.to;
}

std::string move_of_code(int code) {
    MoveRecord move;
    move.to = static_cast<int16_t>(code % 256);
    move.from = static_cast<int16_t>(code / 256 % 256);
    move.promotion = static_cast<int16_t>(code / 65536);
    return coordinate_move_text(move);
}

std::string first_word(const std::string& text) {
    return text.substr(0, text.find(' '));
}

// Reports every iteration and ends the search when the time is up: no new iteration once the
// budget says the next would not end in time (the deadline, which the search watches itself, and
// "stop" cover the rest). Keeps the line of an iteration that did not end, in case its move is
// played.
class ProtocolHooks : public RootSearchHooks {
  public:
    ProtocolHooks(UciOutput& output, SearchSignals& signals, SearchProgress& progress,
                  const GoLimits& limits, TimeBudget budget, SearchClock::time_point started,
                  const SearchTeam* team)
        : output_(output),
          signals_(signals),
          progress_(progress),
          limits_(limits),
          budget_(budget),
          started_(started),
          team_(team) {}

    bool stop_requested() override {
        if (!heed_stop_) {
            return false;
        }
        if (signals_.stop.load() || mate_found_) {
            return true;
        }
        return starting_iteration_ && iteration_ > 1 && budget_.hard > 0 &&
               microseconds_since(started_) >= budget_.latest_start * 1000;
    }
    void iteration_started(const EngineState& /*state*/, int iteration) override {
        iteration_ = iteration;
        starting_iteration_ = true;
        progress_.iteration = iteration;
    }
    void root_move_started(const EngineState& engine, int /*iteration*/, int index) override {
        searched_promotion_ = engine.move_list[index].promotion;
        progress_.root_move = move_code(engine.move_list[index]);
        progress_.root_move_number = index + 1;
    }
    // The root line is cleared before every root move, so it is kept whenever a best move stores
    // it.
    void first_move_searched(const EngineState& engine, int /*iteration*/, int value) override {
        starting_iteration_ = false;
        keep_line(engine, value);
    }
    void new_best_line(const EngineState& engine, int /*iteration*/, int value) override {
        keep_line(engine, value);
    }
    void iteration_finished(const EngineState& engine, int iteration, int root_alpha) override {
        reported_ = report(engine, iteration, root_alpha);
        mate_found_ = limits_.mate > 0 && root_alpha > 0 && is_mate_score(root_alpha) &&
                      moves_to_mate(root_alpha) <= limits_.mate;
    }

    // "searchmoves": the root keeps the moves named, when one of them is legal.
    void root_moves_generated(EngineState& engine) override {
        if (limits_.search_moves.empty()) {
            return;
        }
        int kept = 0;
        bool legal = false;
        for (int index = 0; index < engine.ply_list_start[1]; ++index) {
            const MoveRecord move = engine.move_list[index];
            if (std::find(limits_.search_moves.begin(), limits_.search_moves.end(),
                          coordinate_move_text(move)) != limits_.search_moves.end()) {
                legal = legal || move_is_legal(engine, index);
                engine.move_list[kept++] = move;
            }
        }
        if (!legal) {
            output_.note("go: 'searchmoves' names no legal move; every move is searched");
            generate_moves(engine, 1);
            return;
        }
        engine.ply_list_start[1] = kept;
        engine.move_count = kept;
    }

    // From now on the search runs to its depth, whatever the signal and the clock say.
    void ignore_stop() { heed_stop_ = false; }

    // The pv of the last info line, "" before the first.
    const std::string& reported_line() const { return reported_; }

    // Tells why move is played although the last info line named another, and reports it.
    void explain(const EngineState& engine, const std::string& move, bool alternative) {
        auto scratch = std::make_unique<EngineState>(engine);
        const std::string unfinished = line_text(*scratch, line_, line_promotion_);
        if (!alternative && first_word(unfinished) == move) {
            output_.note("the search ended within depth " + std::to_string(iteration_) +
                         "; its best move there so far, " + move + ", is played");
            report(engine, iteration_, value_);
            return;
        }
        output_.note(alternative ? "Variety: " + move + ", nearly as good as the best, is played"
                                 : "the search ended before its first iteration; " + move +
                                       ", the first legal move, is played");
        output_.line("info depth " + std::to_string(std::max(iteration_ - 1, 0)) + " " +
                     counts_text(nodes(engine), microseconds_since(started_)) + " pv " + move);
    }

  private:
    // The nodes of every thread; the helpers' are read while they wait between their shares.
    int64_t nodes(const EngineState& engine) const {
        return engine.node_count + (team_ != nullptr ? team_->helper_nodes() : 0);
    }

    void keep_line(const EngineState& engine, int value) {
        line_ = engine.best_line[0];
        line_promotion_ = searched_promotion_;
        value_ = value;
    }

    std::string report(const EngineState& engine, int iteration, int value) {
        auto scratch = std::make_unique<EngineState>(engine);
        std::string line = line_text(*scratch, line_, line_promotion_);
        output_.line("info depth " + std::to_string(iteration) + " score " + score_text(value) +
                     " " + counts_text(nodes(engine), microseconds_since(started_)) + " pv " +
                     line);
        return line;
    }

    UciOutput& output_;
    SearchSignals& signals_;
    SearchProgress& progress_;
    const GoLimits& limits_;
    TimeBudget budget_;
    SearchClock::time_point started_;
    const SearchTeam* team_;
    int iteration_ = 0;
    bool starting_iteration_ = false;
    bool heed_stop_ = true;
    bool mate_found_ = false;  // the mate that "go mate" looks for
    std::array<MovePair, PLY_STACK_SIZE> line_{};
    // The promotion piece of the root move being searched, and of the one that heads line_.
    int searched_promotion_ = 0;
    int line_promotion_ = 0;
    int value_ = 0;
    std::string reported_;
};

}  // namespace

UciSearch::UciSearch(UciOutput& output)
    : output_(output), searched_(std::make_unique<EngineState>()), random_(std::random_device{}()) {
    worker_ = std::thread(&UciSearch::serve, this);
}

UciSearch::~UciSearch() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        stop_all_locked();
    }
    changed_.notify_all();
    worker_.join();
}

bool UciSearch::busy() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return searching_ || !waiting_.empty();
}

void UciSearch::start(const UciGame& game, const GoLimits& limits, bool variety,
                      SearchClock::time_point arrived) {
    Request request{std::make_unique<UciGame>(game), limits, variety, arrived};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(request));
    }
    changed_.notify_all();
}

void UciSearch::stop_all_locked() {
    for (Request& request : waiting_) {
        request.stopped = true;
        request.limits.ponder = false;
    }
    signals_.stop = true;
}

void UciSearch::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_all_locked();
    }
    changed_.notify_all();
}

bool UciSearch::ponderhit() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto pondering = std::find_if(waiting_.begin(), waiting_.end(),
                                            [](const Request& r) { return r.limits.ponder; });
        if (pondering == waiting_.end()) {
            return false;
        }
        pondering->limits.ponder = false;
        pondering->arrived = SearchClock::now();
    }
    changed_.notify_all();
    return true;
}

void UciSearch::finish() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        input_ended_ = true;
        for (Request& request : waiting_) {
            // Nothing is left to say whether the move pondered on is played.
            request.stopped = request.stopped || request.limits.infinite || request.limits.ponder;
            request.limits.ponder = false;
        }
        if (endless_) {
            signals_.stop = true;
        }
    }
    changed_.notify_all();
    wait_until_idle();
}

void UciSearch::wait_until_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !searching_; });
}

// The search thread: one request after another, in the order of their "go".
void UciSearch::serve() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] {
                return (!waiting_.empty() && !waiting_.front().limits.ponder) || closing_;
            });
            if (waiting_.empty()) {
                return;
            }
            request = std::move(waiting_.front());
            waiting_.pop_front();
            // After the end of the input nothing would ever stop an endless search.
            request.stopped = request.stopped || (input_ended_ && request.limits.infinite);
            searching_ = true;
            endless_ = request.limits.infinite;
            search_done_ = false;
            signals_.stop = request.stopped;
            signals_.nodes = 0;
        }
        std::thread reporter = start_reporter(request);
        const std::string move = search_and_choose(request);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            search_done_ = true;
            changed_.notify_all();
            // The interface asked for a search without end: the answer waits for its "stop".
            changed_.wait(lock, [&] { return !request.limits.infinite || signals_.stop.load(); });
            // Cleared first: the interface may send its next "go" as soon as it reads the move.
            searching_ = false;
            endless_ = false;
        }
        // The move goes out before the reporter is joined: on a loaded machine waiting for that
        // thread to be scheduled would cost time on the clock.
        output_.line("bestmove " + move);
        changed_.notify_all();
        if (reporter.joinable()) {
            reporter.join();
        }
    }
}

// The search goes on without its progress lines when the system has no thread to spare.
std::thread UciSearch::start_reporter(const Request& request) {
    try {
        return std::thread(&UciSearch::report_progress, this, std::cref(request));
    } catch (const std::system_error&) {
        return {};
    }
}

// Once a second a line on the running search. Written under mutex_, so that none can follow the
// bestmove: that waits for search_done_, which is set under the same lock.
void UciSearch::report_progress(const Request& request) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto next_report = SearchClock::now() + REPORT_INTERVAL;
    while (!changed_.wait_until(lock, next_report, [this] { return search_done_; })) {
        next_report += REPORT_INTERVAL;
        output_.line("info depth " + std::to_string(progress_.iteration.load()) + " currmove " +
                     move_of_code(progress_.root_move.load()) + " currmovenumber " +
                     std::to_string(progress_.root_move_number.load()) + " " +
                     counts_text(signals_.nodes.load(), microseconds_since(request.arrived)));
    }
}

std::string UciSearch::search_and_choose(const Request& request) {
    EngineState& engine = *searched_;
    engine = request.game->position;
    rebase_root(engine);
    if (!has_legal_move(engine)) {
        output_.line(side_to_move_in_check(engine) ? "info depth 0 score mate 0"
                                                   : "info depth 0 score cp 0");
        return "0000";
    }
    const TimeBudget budget = time_budget(request.limits, engine.side_to_move);
    std::string move;
    try {
        move = search_to_move(engine, request, budget);
    } catch (const MoveListOverflow& overflow) {
        // The search stopped halfway down a line, so only the position as given can be trusted.
        output_.note(std::string(overflow.what()) + "; the first legal move is played");
        engine = request.game->position;
        generate_moves(engine, 1);
        move = coordinate_move_text(engine.move_list[first_legal_root_move(engine)]);
    }
    return move;
}

// The helpers stay from one search to the next, so that their pawn caches stay warm.
SearchTeam* UciSearch::prepared_team() {
    const int threads = threads_;
    if (team_ != nullptr && team_->helpers() + 1 == threads) {
        return team_.get();
    }
    team_.reset();  // the old helpers end before the new ones start
    if (threads > 1) {
        try {
            team_ = std::make_unique<SearchTeam>(threads);
        } catch (const std::system_error&) {
            output_.note("the system has no threads to spare; one thread searches");
        }
    }
    return team_.get();
}

std::string UciSearch::search_to_move(EngineState& engine, const Request& request,
                                      TimeBudget budget) {
    evaluate(engine);
    const bool root_in_check = engine.in_check;
    engine.mate_announced = mate_announced_;
    engine.node_count = 0;
    engine.nodes_reported = 0;
    engine.signals = &signals_;
    signals_.deadline = budget.hard > 0 ? request.arrived + std::chrono::milliseconds(budget.hard)
                                        : SearchClock::time_point::max();
    engine.node_limit =
        request.limits.nodes > 0 ? request.limits.nodes : std::numeric_limits<int64_t>::max();
    repetition_.set_game(request.game->keys, request.game->quiet_plies);
    engine.repetition_watch = &repetition_;
    int depth = request.limits.depth > 0 ? request.limits.depth : DEEPEST_ITERATION;
    if (request.limits.mate > 0) {
        // A mate in N is seen once the king's capture after it is: at 2N plies.
        depth = std::min(depth, std::min(2 * request.limits.mate, DEEPEST_ITERATION));
    }
    // A node limit is kept to the node, which takes the nodes counted on one thread.
    SearchTeam* const team = request.limits.nodes > 0 ? nullptr : prepared_team();
    ProtocolHooks hooks(output_, signals_, progress_, request.limits, budget, request.arrived,
                        team);
    RootSearchOutcome outcome = search_root(engine, depth, hooks, team);
    if (outcome.iterations_completed == 0 && engine.node_count < engine.node_limit) {
        // Stopped before a single iteration ended, which takes a moment at most: one iteration
        // without the stop signal gives a move that has been looked at.
        engine.signals = nullptr;
        hooks.ignore_stop();
        outcome = search_root(engine, 1, hooks);
    }
    if (outcome.iterations_completed > 0 &&
        (outcome.root_alpha >= MATE_THRESHOLD || outcome.root_alpha <= -MATE_THRESHOLD)) {
        mate_announced_ = true;
    }
    bool alternative = false;
    if (request.variety && outcome.iterations_completed > 0) {
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        alternative = alternative_wanted(engine, outcome.iterations_completed, outcome,
                                         root_in_check, draw) &&
                      move_is_legal(engine, 1);
    }
    // The best move so far stands at index 0 unless the search ended before any root move had a
    // value; the first legal move of the list covers that case too.
    const int chosen = alternative ? 1 : first_legal_root_move(engine);
    const std::string move = coordinate_move_text(engine.move_list[chosen]);
    if (first_word(hooks.reported_line()) != move) {
        hooks.explain(engine, move, alternative);
    }
    return move;
}

}  // namespace torvex
