// The "info" lines that report a search: a finished iteration, the progress within one, the
// score in centipawns or in moves to a mate.
#pragma once

#include <cstdint>
#include <string>

namespace torvex {

// "cp V", or "mate N" with N moves to the mate, negative when the side to move is mated.
std::string score_text(int value);

// "nodes N nps N time T" from the nodes and the microseconds since the "go"; nps counts from the
// real time, which is never taken for less than a microsecond.
std::string counts_text(int64_t nodes, int64_t microseconds);

}  // namespace torvex
