#include "engine/time_budget.hpp"

#include <algorithm>

namespace torvex {

namespace {

// Time lost between the clock that counts and ours: the lines to an interface, the end of the
// search after its deadline, and on a loaded machine the waits of both programs for a processor,
// which took up to 80 ms. A short limit gives up at most half of itself to it.
constexpr int64_t SAFETY_MARGIN = 100;
// With no moves-to-go given, the time left is spread as if this many moves remained.
constexpr int64_t DEFAULT_MOVES_TO_GO = 30;
// No single move may use more than this share of the time left, so a misjudged move cannot lose.
constexpr int64_t LARGEST_SHARE_DIVISOR = 4;
// No new iteration starts after this share of the target: each takes a few times as long as all
// the ones before it.
constexpr int64_t LATEST_START_PERCENT = 40;
// An iteration already running may go on to this many times the target.
constexpr int64_t HARD_TO_TARGET_RATIO = 2;
// Enough for the first iteration even when the clock is nearly out.
constexpr int64_t SHORTEST_SEARCH = 5;

}  // namespace

int64_t stop_point(int64_t limit) {
    return std::max(limit - SAFETY_MARGIN, limit / 2);
}

TimeBudget clock_budget(int64_t time_left, int64_t increment, int moves_to_go) {
    const int64_t moves = moves_to_go > 0 ? moves_to_go : DEFAULT_MOVES_TO_GO;
    const int64_t target = time_left / moves + increment * 3 / 4;
    const int64_t hard = std::max(
        stop_point(std::min(time_left / LARGEST_SHARE_DIVISOR, target * HARD_TO_TARGET_RATIO)),
        SHORTEST_SEARCH);
    const int64_t aim = std::min(target, hard);
    return {aim, aim * LATEST_START_PERCENT / 100, hard};
}

}  // namespace torvex
