// The benchmark: a fixed list of positions searched as the computer's move searches them, with
// fresh state each, printing every best move and node count. The total node count is a
// signature: any change to the search or the evaluation shows as a new number.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

namespace torvex {

constexpr int DEFAULT_BENCH_DEPTH = 8;

// The positions searched after the built-in starts.
extern const std::array<const char*, 4> BENCH_FENS;

// Prints each position's line as its search ends and returns the nodes searched in all, or -1
// after the line of a position that cannot be set up.
[[nodiscard]] int64_t search_bench_positions(int depth, std::ostream& out);

}  // namespace torvex
