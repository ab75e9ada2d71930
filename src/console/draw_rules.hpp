// The draws that the rules make of a game without a word from the players: the third time a
// position stands on the board, fifty moves of each side without a capture or a pawn move, and
// material that no longer allows a mate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_state.hpp"

namespace torvex {

enum class DrawRule { None, Repetition, FiftyMoves, NoMatingMaterial };

// Follows a game position by position, as it is played again from its start.
class DrawWatch {
  public:
    // The game's first position; quiet_plies is the count of half-moves without a capture or a
    // pawn move that led to it.
    void start(const EngineState& engine, int quiet_plies = 0);
    // After each move of the game, the move made last in state.
    void after_move(const EngineState& engine);
    // The rule that draws the game in the position reached last, if any. Mate comes before any
    // of them, so the caller asks only while the side to move has a legal move.
    DrawRule rule(const EngineState& engine) const;

  private:
    // The positions since the last capture or pawn move, the latest last: none before it can
    // come again.
    std::vector<uint64_t> keys_;
    int quiet_plies_ = 0;
};

}  // namespace torvex
