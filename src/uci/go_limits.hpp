// What a "go" command asks for, and the time budget the search gets from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

struct GoLimits {
    int depth = 0;            // 1 .. DEEPEST_ITERATION; 0: no depth given
    int64_t nodes = 0;        // 0: no node limit
    int64_t move_time = 0;    // milliseconds; 0: none given
    int64_t white_time = -1;  // milliseconds left on the clock; -1: not given
    int64_t black_time = -1;
    int64_t white_increment = 0;  // milliseconds added after each move
    int64_t black_increment = 0;
    int moves_to_go = 0;    // moves until the next time control; 0: sudden death
    bool infinite = false;  // search until "stop"; also when nothing limits the search
};

// Reads the words after "go". A word that is not understood, or a value that is not a number, is
// skipped and described in complaints; the rest still counts.
GoLimits read_go_limits(const std::vector<std::string_view>& words,
                        std::vector<std::string>& complaints);

// Milliseconds from the "go": no new iteration starts after soft, and the search is stopped at
// hard. Both are 0 when the search has no time limit.
struct TimeBudget {
    int64_t soft = 0;
    int64_t hard = 0;
};

TimeBudget time_budget(const GoLimits& limits, int side_to_move);

}  // namespace torvex
