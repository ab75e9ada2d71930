#include "engine/root_search.hpp"

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "engine/search.hpp"
#include "engine/search_team.hpp"

namespace torvex {

namespace {

// A new best move goes to the front; the moves before it keep their order one place further on.
void move_to_front(EngineState& engine, int index) {
    const MoveRecord best = engine.move_list[index];
    for (int k = index; k > 0; --k) {
        engine.move_list[k] = engine.move_list[k - 1];
    }
    engine.move_list[0] = best;
}

// The hooks are asked within the root moves as well, for as long as the root search runs.
class InterruptionWatched {
  public:
    InterruptionWatched(EngineState& engine, RootSearchHooks& hooks) : state_(engine) {
        engine.interruption = &hooks;
    }
    ~InterruptionWatched() { state_.interruption = nullptr; }
    InterruptionWatched(const InterruptionWatched&) = delete;
    InterruptionWatched& operator=(const InterruptionWatched&) = delete;

  private:
    EngineState& state_;
};

// One run of iterative deepening. Each step returns false when the search ends there, with the
// outcome as it is to be returned.
class RootLoop {
  public:
    RootLoop(EngineState& engine, RootSearchHooks& hooks, SearchTeam* team)
        : state_(engine), hooks_(hooks), team_(team) {}

    RootSearchOutcome run(int max_depth) {
        generate_moves(state_, 1);
        hooks_.root_moves_generated(state_);
        count_ = state_.ply_list_start[1];
        outcome_.root_move_count = count_;
        for (int iteration = 1; iteration <= max_depth; ++iteration) {
            if (iteration > 1) {
                beta_ = alpha_ + ASPIRATION_MARGIN;
                alpha_ = alpha_ - ASPIRATION_MARGIN;
            }
            state_.extension_ceiling = iteration + EXTENSION_ALLOWANCE;
            hooks_.iteration_started(state_, iteration);
            if (count_ > 0 && !search_first_move(iteration)) {
                return outcome_;
            }
            if (!search_later_moves(iteration)) {
                return outcome_;
            }
            outcome_.iterations_completed = iteration;
            hooks_.iteration_finished(state_, iteration, alpha_);
        }
        outcome_.root_alpha = alpha_;
        return outcome_;
    }

  private:
    bool may_start(int iteration, int index) {
        hooks_.root_move_started(state_, iteration, index);
        if (hooks_.stop_requested()) {
            outcome_.stopped = true;
            return false;
        }
        settled_ = outcome_;
        state_.best_line[0][0].from = 0;
        return true;
    }

    // A root move whose search was cut short counts for nothing: the outcome is the one before it.
    bool abandoned() {
        outcome_ = settled_;
        outcome_.stopped = true;
        return false;
    }

    int search_move(int index) { return search_root_move(state_, index, alpha_, beta_, current_); }

    bool search_first_move(int iteration) {
        current_ = iteration;
        if (!may_start(iteration, 0)) {
            return false;
        }
        int value = search_move(0);
        if (state_.search_aborted) {
            return abandoned();
        }
        if (value < alpha_) {
            alpha_ = -MATE_VALUE;
            beta_ = value;
            value = search_move(0);
        } else if (value >= beta_) {
            alpha_ = value;
            beta_ = MATE_VALUE;
            value = search_move(0);
        }
        if (state_.search_aborted) {
            return abandoned();
        }
        // The first move sets the bar; the others only have to prove they beat it.
        alpha_ = value;
        beta_ = value + 1;
        store_best_line(state_, 0);
        hooks_.first_move_searched(state_, iteration, value);
        settle(value);
        return true;
    }

    void settle(int value) {
        outcome_.last_value = value;
        outcome_.root_alpha = alpha_;
    }

    bool search_later_moves(int iteration) {
        if (team_ != nullptr && team_->helpers() > 0 && count_ > 1) {
            return search_later_moves_shared(iteration);
        }
        for (int i = 1; i < count_; ++i) {
            if (!search_later_move(iteration, i)) {
                return false;
            }
        }
        return true;
    }

    bool search_later_move(int iteration, int index) {
        if (!may_start(iteration, index)) {
            return false;
        }
        int value = search_move(index);
        if (state_.search_aborted) {
            return abandoned();
        }
        if (value > alpha_) {
            outcome_.displaced_value = alpha_;
            alpha_ = value;
            beta_ = MATE_VALUE;
            value = search_move(index);
            if (state_.search_aborted) {
                return abandoned();
            }
            if (value > outcome_.displaced_value) {
                alpha_ = value;
                beta_ = value + 1;
                store_best_line(state_, index);
                hooks_.new_best_line(state_, iteration, value);
                move_to_front(state_, index);
            }
        }
        settle(value);
        return true;
    }

    // The team's bests come in root order, each better than the one before, so that the list
    // ends as one thread would have left it had it found only these.
    bool search_later_moves_shared(int iteration) {
        const SharedRootMoves& shared =
            team_->search_later_moves(state_, iteration, alpha_, hooks_);
        for (const RootBest& best : shared.bests) {
            outcome_.displaced_value = alpha_;
            alpha_ = best.value;
            beta_ = best.value + 1;
            state_.best_line[0] = best.line;
            // The move may have been searched on another thread: the hooks learn which it is.
            hooks_.root_move_started(state_, iteration, best.index);
            hooks_.new_best_line(state_, iteration, best.value);
            move_to_front(state_, best.index);
            settle(best.value);
        }
        outcome_.stopped = shared.stopped;
        return !shared.stopped;
    }

    EngineState& state_;
    RootSearchHooks& hooks_;
    SearchTeam* team_;
    RootSearchOutcome outcome_;
    RootSearchOutcome settled_;  // the outcome before the root move being searched
    int count_ = 0;
    int current_ = 0;  // the iteration
    int alpha_ = -MATE_VALUE;
    int beta_ = MATE_VALUE;
};

}  // namespace

int search_root_move(EngineState& engine, int index, int alpha, int beta, int iteration) {
    make_move(engine, index);
    const int value = -search(engine, -beta, -alpha, iteration - 1);
    unmake_move(engine, index);
    return value;
}

RootSearchOutcome search_root(EngineState& engine, int max_depth, RootSearchHooks& hooks,
                              SearchTeam* team) {
    const InterruptionWatched watched(engine, hooks);
    engine.search_aborted = false;
    engine.next_stop_poll = engine.node_count;
    if (team != nullptr) {
        team->start_search(engine);
    }
    return RootLoop(engine, hooks, team).run(max_depth);
}

}  // namespace torvex
