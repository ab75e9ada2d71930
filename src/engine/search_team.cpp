#include "engine/search_team.hpp"

#include <algorithm>

#include "engine/search.hpp"

namespace torvex {

struct SearchTeam::Helper {
    std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
    RepetitionWatch watch;
    std::thread thread;
};

SearchTeam::SearchTeam(int threads) {
    for (int k = 1; k < threads; ++k) {
        helpers_.push_back(std::make_unique<Helper>());
    }
    accepted_.reserve(MOVE_LIST_CAPACITY);
    result_.bests.reserve(MOVE_LIST_CAPACITY);
    try {
        for (const auto& helper : helpers_) {
            helper->thread = std::thread(&SearchTeam::serve, this, std::ref(*helper));
        }
    } catch (...) {
        close();  // the helpers already started
        throw;
    }
}

SearchTeam::~SearchTeam() {
    close();
}

void SearchTeam::close() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (const auto& helper : helpers_) {
        if (helper->thread.joinable()) {
            helper->thread.join();
        }
    }
}

// The helpers wait for each share of root moves, and have their states to themselves from the
// moment they take one until they report it done.
void SearchTeam::serve(Helper& helper) {
    int seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return closing_ || generation_ != seen; });
            if (closing_) {
                return;
            }
            seen = generation_;
        }
        take_moves_guarded(*helper.state, nullptr);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            --working_;
        }
        changed_.notify_all();
    }
}

void SearchTeam::start_search(const EngineState& engine) {
    for (const auto& helper : helpers_) {
        EngineState& mine = *helper->state;
        mine = engine;
        if (engine.repetition_watch != nullptr) {
            helper->watch = *engine.repetition_watch;
            mine.repetition_watch = &helper->watch;
        }
        mine.interruption = &team_stop_;
        mine.node_count = 0;
        mine.nodes_reported = 0;
    }
}

const SharedRootMoves& SearchTeam::search_later_moves(EngineState& engine, int iteration,
                                                      int first_value, RootSearchHooks& hooks) {
    const int count = engine.ply_list_start[1];
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& helper : helpers_) {
            EngineState& mine = *helper->state;
            std::copy_n(engine.move_list.begin(), count, mine.move_list.begin());
            mine.ply_list_start[1] = count;
            mine.move_count = count;
            mine.extension_ceiling = engine.extension_ceiling;
            mine.search_aborted = false;
        }
        iteration_ = iteration;
        count_ = count;
        first_value_ = first_value;
        next_index_.store(1);
        stopped_.store(false);
        best_ = {first_value, 0};
        accepted_.clear();
        failure_ = nullptr;
        working_ = helpers();
        ++generation_;
    }
    changed_.notify_all();
    take_moves_guarded(engine, &hooks);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return working_ == 0; });
    }
    if (failure_ != nullptr) {
        std::rethrow_exception(failure_);
    }
    collect_bests();
    result_.stopped = stopped_.load();
    return result_;
}

int64_t SearchTeam::helper_nodes() const {
    int64_t nodes = 0;
    for (const auto& helper : helpers_) {
        nodes += helper->state->node_count;
    }
    return nodes;
}

void SearchTeam::take_moves_guarded(EngineState& mine, RootSearchHooks* hooks) {
    try {
        take_moves(mine, hooks);
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure_ == nullptr) {
            failure_ = std::current_exception();
        }
        stop_all();
    }
}

void SearchTeam::take_moves(EngineState& mine, RootSearchHooks* hooks) {
    for (;;) {
        const int index = next_index_.fetch_add(1);
        if (index >= count_ || stopped_.load(std::memory_order_relaxed)) {
            return;
        }
        if (hooks != nullptr) {
            hooks->root_move_started(mine, iteration_, index);
            if (hooks->stop_requested()) {
                stop_all();
                return;
            }
        }
        search_move(mine, index);
        if (mine.search_aborted) {
            stop_all();
            return;
        }
    }
}

// A move before the best in the root order wins a tie, as one thread going down the list would
// have found it first; a move after the best has to beat it.
int SearchTeam::bound_for(int index) {
    const Best bar = best();
    return index < bar.index ? bar.value - 1 : bar.value;
}

void SearchTeam::search_move(EngineState& mine, int index) {
    mine.best_line[0][0].from = 0;
    const int first_bound = bound_for(index);
    if (search_root_move(mine, index, first_bound, first_bound + 1, iteration_) <= first_bound ||
        mine.search_aborted) {
        return;
    }
    // Another thread may have raised the bar meanwhile: the move must still beat the bar as it
    // stands now.
    const int bound = std::max(first_bound, bound_for(index));
    const int value = search_root_move(mine, index, bound, MATE_VALUE, iteration_);
    if (mine.search_aborted || value <= bound) {
        return;
    }
    store_best_line(mine, index);
    offer(index, value, mine);
}

SearchTeam::Best SearchTeam::best() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return best_;
}

void SearchTeam::offer(int index, int value, const EngineState& mine) {
    const std::lock_guard<std::mutex> lock(mutex_);
    accepted_.push_back({index, value, mine.best_line[0]});
    if (value > best_.value || (value == best_.value && index < best_.index)) {
        best_ = {value, index};
    }
}

// The bests in root order, each kept only when it beats every one before it: the moves one
// thread going down the list would have made the best, had it found these values.
void SearchTeam::collect_bests() {
    std::sort(accepted_.begin(), accepted_.end(),
              [](const RootBest& a, const RootBest& b) { return a.index < b.index; });
    result_.bests.clear();
    int bar = first_value_;
    for (const RootBest& best : accepted_) {
        if (best.value > bar) {
            result_.bests.push_back(best);
            bar = best.value;
        }
    }
}

}  // namespace torvex
