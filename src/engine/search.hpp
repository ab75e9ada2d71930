// The recursive alpha-beta search below the root, with its move picker and best-line store.
#pragma once

#include "engine/engine_state.hpp"

namespace torvex {

constexpr int SEARCH_PLY_LIMIT = 19;
constexpr int QUIESCENCE_FLOOR = -4;
constexpr int RECAPTURE_WINDOW = 150;

int search(EngineState& engine, int alpha, int beta, int depth);
// Hands out the records of the current ply's list best first: the highest score, the first in list
// order among equals, each marked tried as it is handed out. Made once the list is generated.
class MovePicker {
  public:
    explicit MovePicker(EngineState& engine);
    // Index of the next record, or -1 once every record was tried.
    int next_best_move() {
        // Nothing untried scores higher and the earlier records with the last pick's score were
        // tried, so the next one with it is the best: a run of equal scores (the quiet moves,
        // mostly) is handed out without a scan of the whole list, and without a call.
        if (equals_left_ > 0) {
            --equals_left_;
            do {
                ++last_;
            } while (last_->score != last_score_);
            return hand_out(last_);
        }
        return next_by_scan();
    }

  private:
    int next_by_scan();
    int hand_out(MoveRecord* pick) {
        --unpicked_;
        pick->score = TRIED_SCORE;
        return static_cast<int>(pick - list_);
    }

    MoveRecord* list_;
    MoveRecord* begin_;
    MoveRecord* groups_end_;  // the end of the records taken four at a time
    MoveRecord* end_;
    MoveRecord* last_ = nullptr;
    int last_score_ = 0;
    int equals_left_ = 0;  // untried records after the last pick with its score
    int unpicked_;         // records not yet handed out: the scan that would find none is skipped
};

void store_best_line(EngineState& engine, int index);

}  // namespace torvex
