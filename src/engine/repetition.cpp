#include "engine/repetition.hpp"

#include <algorithm>

namespace torvex {

namespace {

// Fifty moves of each side.
constexpr int FIFTY_MOVE_PLIES = 100;

}  // namespace

void RepetitionWatch::set_game(const std::vector<uint64_t>& keys, int quiet_plies) {
    const std::size_t kept = std::min<std::size_t>(keys.size(), GAME_POSITIONS);
    std::copy(keys.end() - static_cast<std::ptrdiff_t>(kept), keys.end(), keys_.begin());
    std::fill(run_start_.begin(), run_start_.end(), 0);
    root_ = static_cast<int>(kept) - 1;
    first_quiet_plies_ = quiet_plies + static_cast<int>(keys.size() - kept);
}

bool RepetitionWatch::repeats_after_quiet_move(int entry) {
    const int run_start = run_start_[entry - 1];
    run_start_[entry] = run_start;
    const int quiet_plies = entry - run_start + (run_start == 0 ? first_quiet_plies_ : 0);
    if (quiet_plies >= FIFTY_MOVE_PLIES) {
        return true;
    }
    // Two plies back the same side was to move, but each side has moved a piece since: four plies
    // are the least that bring a position back.
    const uint64_t key = keys_[entry];
    for (int earlier = entry - 4; earlier >= run_start; earlier -= 2) {
        if (keys_[earlier] == key) {
            return true;
        }
    }
    return false;
}

}  // namespace torvex
