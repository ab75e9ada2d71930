// What a "go" command asks for, and the time budget the search gets from it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time_budget.hpp"

namespace torvex {

// A clock reading that the "go" did not give.
constexpr int64_t NO_CLOCK = std::numeric_limits<int64_t>::min();

struct GoLimits {
    int depth = 0;                  // 1 .. DEEPEST_ITERATION; 0: no depth given
    int64_t nodes = 0;              // 0: no node limit
    int64_t move_time = 0;          // milliseconds; 0: none given
    int64_t white_time = NO_CLOCK;  // milliseconds left on the clock
    int64_t black_time = NO_CLOCK;
    int64_t white_increment = 0;  // milliseconds added after each move
    int64_t black_increment = 0;
    int moves_to_go = 0;    // moves until the next time control; 0: sudden death
    int mate = 0;           // moves of a mate being looked for; 0: none
    bool infinite = false;  // search until "stop"; also when nothing limits the search
    // The search begins at "ponderhit", with the limits from then on; "stop" before it asks for a
    // move at once. Torvex does not think on the opponent's time.
    bool ponder = false;
    // Only these root moves (in from-to form) are searched; empty: all.
    std::vector<std::string> search_moves;
};

// Reads the words after "go" for a search of side_to_move. A word that is not understood is
// skipped; a limit that is zero, negative or not a number, and a depth beyond the deepest
// iteration, count as the nearest sound limit (one node, one millisecond, depth 1, the shortest
// search on the clock). Each such case is described in complaints; the rest still counts.
GoLimits read_go_limits(const std::vector<std::string_view>& words, int side_to_move,
                        std::vector<std::string>& complaints);

// The budget of the search from the "go": its movetime, or the clock by the time rule
// (engine/time_budget.hpp); all 0 when the search has no time limit.
TimeBudget time_budget(const GoLimits& limits, int side_to_move);

}  // namespace torvex
