// The computer's move: iterative deepening at the root, the thinking display, the choice of the
// move, its report, the clocks and the announcements.
#pragma once

#include "console/game_state.hpp"
#include "console/move_recorder.hpp"
#include "engine/mate_score.hpp"
#include "platform/console.hpp"

namespace torvex {

// True when a key stopped the search: nothing was played.
bool computer_move(GameState& game, Console& console, MoveRecorder& recorder);

}  // namespace torvex
