// The recursive alpha-beta search below the root, with its move picker and best-line store.
#pragma once

#include "board/game_state.hpp"

namespace torvex {

constexpr int SEARCH_PLY_LIMIT = 19;
constexpr int QUIESCENCE_FLOOR = -4;
constexpr int RECAPTURE_WINDOW = 150;

int search(GameState& state, int alpha, int beta, int depth);
// Hands out the records of the current ply's list best first: the highest score, the first in list
// order among equals, each marked tried as it is handed out. Made once the list is generated.
class MovePicker {
  public:
    explicit MovePicker(GameState& state);
    // Index of the next record, or -1 once every record was tried.
    int next();

  private:
    MoveRecord* list_;
    MoveRecord* begin_;
    MoveRecord* groups_end_;  // the end of the records taken four at a time
    MoveRecord* end_;
    MoveRecord* last_ = nullptr;
    int last_score_ = 0;
    int equals_left_ = 0;  // untried records after the last pick with its score
};

void store_best_line(GameState& state, int index);

}  // namespace torvex
