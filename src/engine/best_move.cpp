#include "engine/best_move.hpp"

#include <algorithm>

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "engine/mate_score.hpp"
#include "engine/root_search.hpp"

namespace torvex {

SearchedMove best_move(EngineState& engine, int depth) {
    rebase_root(engine);
    engine.node_count = 0;
    RootSearchHooks no_hooks;
    const RootSearchOutcome outcome = search_root(engine, depth, no_hooks);
    // The search leaves its best move at the front of the root's list; a position without a legal
    // move has only moves that leave the king to be taken, and a value that says so.
    if (outcome.root_move_count == 0) {
        return {};
    }
    const SearchedMove found{engine.move_list[0], outcome.root_alpha};
    return has_legal_move(engine) ? found : SearchedMove{};
}

bool mated_within(EngineState& engine, int plies) {
    rebase_root(engine);
    if (!has_legal_move(engine)) {
        return side_to_move_in_check(engine);
    }
    if (plies == 0) {
        return false;
    }
    constexpr int HORIZON_MARGIN = 2;
    constexpr int DEEPEST_SEARCH = 9;
    const SearchedMove best = best_move(engine, std::min(plies + HORIZON_MARGIN, DEEPEST_SEARCH));
    return is_mate_score(best.value) && best.value < 0 && -plies_to_mate(best.value) <= plies;
}

}  // namespace torvex
