#include "engine/repetition.hpp"

#include <algorithm>

namespace torvex {

namespace {

constexpr uint64_t MIX = 0x9E3779B97F4A7C15;

uint64_t mixed(uint64_t key, uint64_t value) {
    key = (key ^ value) * MIX;
    return key ^ (key >> 29);
}

// One bit for each castling right: a king or rook that has never moved.
uint64_t castling_rights(const EngineState& state) {
    constexpr std::array<int, 6> HOME_SQUARES{SQUARE_E1, SQUARE_H1, SQUARE_A1,
                                              SQUARE_E8, SQUARE_H8, SQUARE_A8};
    uint64_t rights = 0;
    for (const int square : HOME_SQUARES) {
        rights = rights << 1 | (state.touch_count[square] == 0 ? 1 : 0);
    }
    return rights;
}

}  // namespace

uint64_t position_key(const EngineState& state) {
    uint64_t key = 0;
    for (const uint64_t set : state.piece_sets.sets) {
        key = mixed(key, set);
    }
    const auto side = static_cast<uint64_t>(state.side_to_move == WHITE ? 1 : 2);
    const auto ep = static_cast<uint64_t>(state.ep_target[state.ply]);
    return mixed(key, side | castling_rights(state) << 2 | ep << 8);
}

bool last_move_irreversible(const EngineState& state) {
    const MoveRecord& move = state.move_list[state.last_made_move];
    return move.captured != 0 || move.promotion != 0 || piece_kind(state.board[move.to]) == PAWN;
}

void RepetitionWatch::set_game(const std::vector<uint64_t>& keys) {
    const std::size_t kept = std::min<std::size_t>(keys.size(), GAME_POSITIONS);
    std::copy(keys.end() - static_cast<std::ptrdiff_t>(kept), keys.end(), keys_.begin());
    std::fill(run_start_.begin(), run_start_.end(), 0);
    root_ = static_cast<int>(kept) - 1;
}

bool RepetitionWatch::repeats(const EngineState& state) {
    const int entry = root_ + state.ply;
    const uint64_t key = position_key(state);
    keys_[entry] = key;
    run_start_[entry] = last_move_irreversible(state) ? entry : run_start_[entry - 1];
    // Two plies back the same side was to move, but each side has moved a piece since: four plies
    // are the least that bring a position back.
    for (int earlier = entry - 4; earlier >= run_start_[entry]; earlier -= 2) {
        if (keys_[earlier] == key) {
            return true;
        }
    }
    return false;
}

}  // namespace torvex
