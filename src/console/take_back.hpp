// Take back (TB): the half-move just played at the root undone.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void take_back(GameState& game, Console& console, GameRecord& record);

}  // namespace torvex
