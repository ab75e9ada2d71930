// Iterative deepening at the root: the root list generated once, the aspiration and null windows,
// the re-searches and the best move kept at the front. The computer's move, the benchmark and an
// engine protocol share it and differ only in their hooks.
#pragma once

#include "engine/engine_state.hpp"
#include "engine/search.hpp"

namespace torvex {

// The window around the previous iteration's value.
constexpr int ASPIRATION_MARGIN = 100;
// Depth + ply may grow by this much through extensions beyond the iteration depth.
constexpr int EXTENSION_ALLOWANCE = 3;
// The deepest iteration whose extended depth still ends below the ply limit of the search.
constexpr int DEEPEST_ITERATION = SEARCH_PLY_LIMIT - EXTENSION_ALLOWANCE - 1;

// What a caller of the root search sees and decides while it runs. Every hook has a default, so a
// caller overrides only what it needs.
class RootSearchHooks : public SearchInterruption {
  public:
    virtual ~RootSearchHooks() = default;
    // Asked before each root move; true ends the search at once, before that move.
    virtual bool stop_requested() { return false; }
    // Asked every few thousand nodes while a root move is searched; true ends the search at once,
    // and the root move counts for nothing.
    bool interrupted() override { return false; }
    // The root moves are generated (records 0 .. ply_list_start[1] - 1 of the move list); the
    // caller may keep only some of them, at the front, and lower ply_list_start[1] to their count.
    virtual void root_moves_generated(EngineState& /*state*/) {}
    virtual void iteration_started(const EngineState& /*state*/, int /*iteration*/) {}
    // Root move index is about to be searched (before stop_requested is asked).
    virtual void root_move_started(const EngineState& /*state*/, int /*iteration*/, int /*index*/) {
    }
    // The first root move has been searched and its line stored; it is at index 0.
    virtual void first_move_searched(const EngineState& /*state*/, int /*iteration*/,
                                     int /*value*/) {}
    // A later root move has become the best; its line is stored and it is still at its index. With
    // helpers, root_move_started names it just before, since another thread may have searched it.
    virtual void new_best_line(const EngineState& /*state*/, int /*iteration*/, int /*value*/) {}
    virtual void iteration_finished(const EngineState& /*state*/, int /*iteration*/,
                                    int /*root_alpha*/) {}
};

struct RootSearchOutcome {
    int root_alpha = 0;       // the best value of the last root loop (see the re-search rules)
    int last_value = 0;       // the value of the latest search of a root move
    int displaced_value = 0;  // root_alpha before the latest re-search of a later root move
    // The hooks asked to stop, or the search saw the state's stop signal or node limit; the move
    // at index 0 is the best so far and the values are those of the root moves searched to the end.
    bool stopped = false;
    int iterations_completed = 0;
    int root_move_count = 0;  // records 0 .. root_move_count - 1 of the move list
};

class SearchTeam;

// Searches the root position (ply 0) to the depths 1 .. max_depth. On return the best move is the
// record at index 0 of the move list, or there is none when root_move_count is 0. A team with
// helpers shares the root moves after the first of each iteration (engine/search_team.hpp); the
// hooks are called on the caller's thread alone.
RootSearchOutcome search_root(EngineState& engine, int max_depth, RootSearchHooks& hooks,
                              SearchTeam* team = nullptr);

// The root move at index searched in the window: made, searched below, taken back.
int search_root_move(EngineState& engine, int index, int alpha, int beta, int iteration);

}  // namespace torvex
