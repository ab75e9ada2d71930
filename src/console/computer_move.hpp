// The computer's move: iterative deepening at the root, the thinking display, the choice of the
// move, its report, the clocks and the announcements.
#pragma once

#include "console/game_state.hpp"
#include "engine/mate_score.hpp"
#include "platform/console.hpp"

namespace torvex {

// Receives every move the computer plays, right after make_move (the game record).
class MoveRecorder {
  public:
    virtual ~MoveRecorder() = default;
    virtual void record_move(GameState& state, int index) = 0;
};

// True when a key stopped the search: nothing was played.
bool computer_move(GameState& state, Console& console, MoveRecorder& recorder);
// Returns the number of entries, one per row from row 1.
int print_best_line(const Position& state, Console& console);
void print_clocks(const GameState& state, Console& console);
// The seconds the side to move has used since its clock started and has not yet been charged
// (0 while no clock runs).
int32_t uncharged_seconds(const GameState& state, Console& console);

}  // namespace torvex
