// The "position" command: the standard start or a FEN, then the moves played from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.hpp"

namespace torvex {

// Sets state from the words after "position" and returns what was wrong, one text per fault
// (empty when all was well). A missing or bad FEN leaves state as it was; an illegal move ends the
// list there, with the moves before it played.
std::vector<std::string> read_position(EngineState& state,
                                       const std::vector<std::string_view>& words);

}  // namespace torvex
