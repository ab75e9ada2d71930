// A consistency check of the game state, for tests, the fuzzer and the soak runs: the board,
// the kings and the balances must agree with each other whenever the position is at rest.
#pragma once

#include <string>

#include "board/position.hpp"

namespace torvex {

// "" when the state is consistent, else a description of the first fault found. Meant for the
// position between commands: ply 0 or 1, and the balances of the current ply.
[[nodiscard]] std::string check_state(const Position& position);

}  // namespace torvex
