// The warnings of a player whose time runs short: a short tone and the time left, said and
// shown, once each time the time left falls past one of the chosen marks.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Looks at the clock of the side to move; called while the player is at the prompt. The line
// of the warning stays clear of the line being typed: at a terminal that cannot keep it clear it
// waits in the state until the typed line has been entered.
void warn_if_time_short(GameState& game, Console& console);

// Prints the warning line that waited for the typed line, if any.
void show_waiting_warning(GameState& game, Console& console);

}  // namespace torvex
