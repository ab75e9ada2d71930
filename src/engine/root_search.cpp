#include "engine/root_search.hpp"

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "engine/search.hpp"

namespace torvex {

namespace {

int search_root_move(EngineState& state, int index, int alpha, int beta, int iteration) {
    make_move(state, index);
    const int value = -search(state, -beta, -alpha, iteration - 1);
    unmake_move(state, index);
    return value;
}

// A new best move goes to the front; the moves before it keep their order one place further on.
void move_to_front(EngineState& state, int index) {
    const MoveRecord best = state.move_list[index];
    for (int k = index; k > 0; --k) {
        state.move_list[k] = state.move_list[k - 1];
    }
    state.move_list[0] = best;
}

// The hooks are asked within the root moves as well, for as long as the root search runs.
class InterruptionWatched {
  public:
    InterruptionWatched(EngineState& state, RootSearchHooks& hooks) : state_(state) {
        state.interruption = &hooks;
    }
    ~InterruptionWatched() { state_.interruption = nullptr; }
    InterruptionWatched(const InterruptionWatched&) = delete;
    InterruptionWatched& operator=(const InterruptionWatched&) = delete;

  private:
    EngineState& state_;
};

// A root move whose search was cut short counts for nothing: the outcome is the one before it.
RootSearchOutcome abandoned(RootSearchOutcome settled) {
    settled.stopped = true;
    return settled;
}

}  // namespace

RootSearchOutcome search_root(EngineState& state, int max_depth, RootSearchHooks& hooks) {
    RootSearchOutcome outcome;
    const InterruptionWatched watched(state, hooks);
    state.search_aborted = false;
    state.next_stop_poll = state.node_count;
    generate_moves(state, 1);
    hooks.root_moves_generated(state);
    const int count = state.ply_list_start[1];
    outcome.root_move_count = count;

    int root_alpha = -MATE_VALUE;
    int root_beta = MATE_VALUE;
    for (int iteration = 1; iteration <= max_depth; ++iteration) {
        if (iteration > 1) {
            root_beta = root_alpha + ASPIRATION_MARGIN;
            root_alpha = root_alpha - ASPIRATION_MARGIN;
        }
        state.extension_ceiling = iteration + EXTENSION_ALLOWANCE;
        hooks.iteration_started(state, iteration);

        for (int i = 0; i < count; ++i) {
            hooks.root_move_started(state, iteration, i);
            if (hooks.stop_requested()) {
                outcome.stopped = true;
                return outcome;
            }
            const RootSearchOutcome settled = outcome;
            state.best_line[0][0].from = 0;
            int value = search_root_move(state, i, root_alpha, root_beta, iteration);
            if (state.search_aborted) {
                return abandoned(settled);
            }
            if (i == 0) {
                if (value < root_alpha) {
                    root_alpha = -MATE_VALUE;
                    root_beta = value;
                    value = search_root_move(state, i, root_alpha, root_beta, iteration);
                } else if (value >= root_beta) {
                    root_alpha = value;
                    root_beta = MATE_VALUE;
                    value = search_root_move(state, i, root_alpha, root_beta, iteration);
                }
                if (state.search_aborted) {
                    return abandoned(settled);
                }
                // The first move sets the bar; the others only have to prove they beat it.
                root_alpha = value;
                root_beta = value + 1;
                store_best_line(state, i);
                hooks.first_move_searched(state, iteration, value);
            } else if (value > root_alpha) {
                outcome.displaced_value = root_alpha;
                root_alpha = value;
                root_beta = MATE_VALUE;
                value = search_root_move(state, i, root_alpha, root_beta, iteration);
                if (state.search_aborted) {
                    return abandoned(settled);
                }
                if (value > outcome.displaced_value) {
                    root_alpha = value;
                    root_beta = value + 1;
                    store_best_line(state, i);
                    hooks.new_best_line(state, iteration, value);
                    move_to_front(state, i);
                }
            }
            outcome.last_value = value;
            outcome.root_alpha = root_alpha;
        }
        outcome.iterations_completed = iteration;
        hooks.iteration_finished(state, iteration, root_alpha);
    }
    outcome.root_alpha = root_alpha;
    return outcome;
}

}  // namespace torvex
