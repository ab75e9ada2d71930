// Take back (TB), the list of pseudo-legal moves (PM) and the evaluation report (EV).
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void take_back(GameState& state, Console& console, GameRecord& record);
void list_moves(GameState& state, Console& console);
void assessment_report(GameState& state, Console& console);

}  // namespace torvex
