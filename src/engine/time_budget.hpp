// The time rule of a search played on a clock: how much of the time left one move may take. The
// engine protocol and the console game both play by it.
#pragma once

#include <cstdint>

namespace torvex {

// Milliseconds from the start of the search. The search aims at target on average: no new
// iteration starts after latest_start, since the next one would seldom end by the target, and
// the search is stopped at hard at the latest. All are 0 when the search has no time limit.
struct TimeBudget {
    int64_t target = 0;
    int64_t latest_start = 0;
    int64_t hard = 0;
};

// Where a search must stop to be done by limit on the clock that counts: some time is lost
// between that clock and the search's own.
int64_t stop_point(int64_t limit);

// The budget of a move with time_left milliseconds on the mover's clock, increment milliseconds
// added after each move, and moves_to_go moves to the next time control (0: the rest of the
// game).
TimeBudget clock_budget(int64_t time_left, int64_t increment, int moves_to_go);

}  // namespace torvex
