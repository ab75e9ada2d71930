// The engine's part of the game's state: what the search keeps between nodes and what the
// evaluation carries over, on top of the position they work on.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>

#include "board/position.hpp"

namespace torvex {

// Shared with a thread that watches a running search: the request to stop, and the nodes searched
// as of the last look at it, by every thread of the search. The deadline is set before the search
// starts and is read by the search itself, so that the stop on the clock waits for no other
// thread to be woken.
struct SearchSignals {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> nodes{0};
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

class RepetitionWatch;

// Asked by a running search every few thousand nodes, on its own thread: true ends the search at
// once, as the stop signal does (the console's key press).
class SearchInterruption {
  public:
    virtual bool interrupted() = 0;

  protected:
    ~SearchInterruption() = default;
};

struct SearchState {
    int64_t node_count = 0;  // wide, so a long search cannot overflow it
    // A caller that must be able to end a search early sets signals (the engine protocol), an
    // interruption (the root search sets its hooks) or a node limit; the search looks at them
    // every 4096 nodes, and at the limit itself. Once one says stop, it sets search_aborted and
    // every node returns at once.
    SearchSignals* signals = nullptr;
    SearchInterruption* interruption = nullptr;
    int64_t node_limit = std::numeric_limits<int64_t>::max();
    int64_t next_stop_poll = 0;
    int64_t nodes_reported = 0;  // the part of node_count added to signals->nodes
    bool search_aborted = false;
    // Set by the engine protocol only: the positions that count as a draw when they come again,
    // looked at in every node.
    RepetitionWatch* repetition_watch = nullptr;
    int extension_ceiling = 0;
    // Once a mate has been announced, the computer plays only its best move.
    bool mate_announced = false;

    bool operator==(const SearchState&) const = default;
};

// What the last evaluation found (the side to move in check, the pawns it counted), and flags that
// carry over from one evaluation to the next.
struct EvaluationState {
    bool in_check = false;
    int pawn_count = 0;
    bool white_attacking = false;
    bool black_attacking = false;

    bool operator==(const EvaluationState&) const = default;
};

// What the search and the evaluation work on: the whole state but the session's.
struct EngineState : Position, SearchState, EvaluationState {
    bool operator==(const EngineState&) const = default;
};

// The start of a new game from STARTING_BOARDS[position_number], with nothing carried over from
// the last one.
void new_engine_game(EngineState& engine, int position_number);

}  // namespace torvex
