// Reports on the position: the list of pseudo-legal moves (PM) and the evaluation (EV).
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void list_moves(GameState& game, Console& console);
void assessment_report(GameState& game, Console& console);

}  // namespace torvex
