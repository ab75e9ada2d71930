// The two modes that measure speed: a perft count and the bench, each timed and ended by the
// same report of the time, the nodes per second and the node count.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/command_line.hpp"

namespace torvex {

// "Time: 1.234 s", "Nodes/second: ..." and "Nodes searched: ...", a line each.
void report_speed(std::ostream& out, uint64_t nodes, double seconds);

// Counts the legal move sequences of the depth from the FEN (or the standard start), the count
// after each first move as well with --divide, and reports on out.
void run_perft(const CommandLine& options, std::ostream& out);

// Searches the bench positions to the depth, each position's line as it ends, and reports.
// Returns the exit status: 1 when a bench position cannot be set up.
[[nodiscard]] int run_bench(int depth, std::ostream& out);

}  // namespace torvex
