// What takes note of every move the computer plays: the game record, or a test's list.
#pragma once

#include "console/game_state.hpp"

namespace torvex {

// Receives every move the computer plays, right after make_move.
class MoveRecorder {
  public:
    virtual ~MoveRecorder() = default;
    virtual void record_move(GameState& game, int index) = 0;
};

}  // namespace torvex
