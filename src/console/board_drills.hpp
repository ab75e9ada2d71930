// Drills of board vision for a player who trains without looking: the colour of a square, and the
// shortest knight route between two squares. Each question is shown and said; the session counts
// the right answers and the time taken.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

enum class DrillKind { Colours, Knight };

// Runs until the player types EN or the input ends, then gives the count and the time.
void run_drill(Console& console, DrillKind kind, const Wording& wording);

}  // namespace torvex
