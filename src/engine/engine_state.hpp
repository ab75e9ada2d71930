// The engine's part of the game's state: what the search keeps between nodes and what the
// evaluation carries over, on top of the position they work on.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

#include "board/position.hpp"

namespace torvex {

struct SearchState {
    int64_t node_count = 0;  // wide, so a long search cannot overflow it
    // A caller that must be able to end a search early (the engine protocol) sets a signal or a
    // node limit; the search looks at both every 1024 nodes. Once it has seen either, it sets
    // search_aborted and every node returns at once.
    const std::atomic<bool>* stop_signal = nullptr;
    int64_t node_limit = std::numeric_limits<int64_t>::max();
    bool search_aborted = false;
    int extension_ceiling = 0;
    // Once a mate has been announced, the computer plays only its best move.
    int mate_announced = 0;

    bool operator==(const SearchState&) const = default;
};

// What the last evaluation found (the side to move in check, the pawns it counted), and flags that
// carry over from one evaluation to the next.
struct EvaluationState {
    int in_check = 0;
    int pawn_count = 0;
    int white_attacking = 0;
    int black_attacking = 0;

    bool operator==(const EvaluationState&) const = default;
};

// What the search and the evaluation work on: the whole state but the session's.
struct EngineState : Position, SearchState, EvaluationState {
    bool operator==(const EngineState&) const = default;
};

// The start of a new game from STARTING_BOARDS[position_number], with nothing carried over from
// the last one.
void new_engine_game(EngineState& state, int position_number);

}  // namespace torvex
