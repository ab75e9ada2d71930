// Helper threads for the root search: after the first root move of an iteration, the thread that
// runs the root search and its helpers take the other root moves one by one, each on its own copy
// of the search state, with its own repetition watch and pawn cache. A move is searched with a
// null window on the best value found so far and searched again in full when it beats it.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine_state.hpp"
#include "engine/repetition.hpp"
#include "engine/root_search.hpp"

namespace torvex {

// A root move that proved better than every move before it in the root order.
struct RootBest {
    int index = 0;
    int value = 0;
    std::array<MovePair, PLY_STACK_SIZE> line{};
};

struct SharedRootMoves {
    // In root order, each better than the first move and every best before it.
    std::vector<RootBest> bests;
    // The search ended before every move was searched; the bests are those searched to the end.
    bool stopped = false;
};

class SearchTeam {
  public:
    // threads counts the caller's own: 1 has no helpers. Throws std::system_error when a helper
    // cannot be started.
    explicit SearchTeam(int threads);
    ~SearchTeam();
    SearchTeam(const SearchTeam&) = delete;
    SearchTeam& operator=(const SearchTeam&) = delete;

    int helpers() const { return static_cast<int>(helpers_.size()); }
    // At the start of a root search: the helpers search copies of state, with its signals and
    // node limit (the nodes of all threads count), from 0 nodes each.
    void start_search(const EngineState& engine);
    // Searches root moves 1 .. ply_list_start[1] - 1 of state's list beside the helpers, the first
    // move having scored first_value in this iteration. The hooks are told of each root move the
    // caller's thread begins and asked whether to stop before it; nothing else is reported. An
    // exception on any thread ends every search and is thrown here once all have stopped.
    const SharedRootMoves& search_later_moves(EngineState& engine, int iteration, int first_value,
                                              RootSearchHooks& hooks);
    // The nodes the helpers have searched since start_search (read while they wait).
    int64_t helper_nodes() const;

  private:
    struct Helper;
    struct Best {
        int value = 0;
        int index = 0;
    };

    // Tells the helpers' searches to end, through their interruption.
    class TeamStop : public SearchInterruption {
      public:
        explicit TeamStop(const std::atomic<bool>& stopped) : stopped_(stopped) {}
        bool interrupted() override { return stopped_.load(std::memory_order_relaxed); }

      private:
        const std::atomic<bool>& stopped_;
    };

    void serve(Helper& helper);
    void close();  // ends and joins the helpers
    // Takes root moves until none is left or the search stops; hooks only on the caller's thread.
    void take_moves(EngineState& mine, RootSearchHooks* hooks);
    void take_moves_guarded(EngineState& mine, RootSearchHooks* hooks);
    void search_move(EngineState& mine, int index);
    // The value the move at index must beat to become the best.
    int bound_for(int index);
    Best best();
    void offer(int index, int value, const EngineState& mine);
    void stop_all() { stopped_.store(true, std::memory_order_relaxed); }
    void collect_bests();

    std::vector<std::unique_ptr<Helper>> helpers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int generation_ = 0;  // one more for each share of root moves handed out
    int working_ = 0;     // helpers still at the current share
    bool closing_ = false;
    std::exception_ptr failure_;

    // The current share, set before the helpers are woken.
    int iteration_ = 0;
    int count_ = 0;
    int first_value_ = 0;
    std::atomic<int> next_index_{0};
    std::atomic<bool> stopped_{false};
    TeamStop team_stop_{stopped_};
    Best best_;                       // under mutex_
    std::vector<RootBest> accepted_;  // under mutex_, in the order found
    SharedRootMoves result_;
};

}  // namespace torvex
