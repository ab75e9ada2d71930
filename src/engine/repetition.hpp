// Positions seen before, for the engine protocol: those of the game since its last capture or
// pawn move and those of the line being searched. A search that reaches one of them again scores
// it as a draw, so it steers away from a repetition when it stands better and toward one when it
// stands worse.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine_state.hpp"

namespace torvex {

// The pieces on their squares, the side to move, the castling rights and the en-passant target,
// as one 64-bit key; the watch keeps it from move to move in the search.
uint64_t position_key(const EngineState& state);

// The move made last (state.last_made_move) was a capture or a pawn move, so no position before
// it can come again.
bool last_move_irreversible(const EngineState& state);

class RepetitionWatch {
  public:
    // The keys of the game's positions since its last capture or pawn move, the root last; the
    // oldest are dropped beyond what the watch holds. quiet_plies: the half-moves without a
    // capture or pawn move that led to the first of them (a FEN's count).
    void set_game(const std::vector<uint64_t>& keys, int quiet_plies = 0);
    // Records the position at its ply (1 or more: a move of the search has led to it) and tells
    // whether it is a draw: it stood on the board before with the same side to move, or a
    // hundred half-moves without a capture or pawn move have led to it (the fifty-move rule). Below
    // ply 1 the key is worked out from the parent's, so the parent must have been recorded last at
    // its ply.
    bool repeats(const EngineState& state);
    // The key recorded last at ply (1 or more).
    uint64_t key_at(int ply) const { return keys_[root_ + ply]; }

    static constexpr int GAME_POSITIONS = 128;

  private:
    std::array<uint64_t, GAME_POSITIONS + PLY_STACK_SIZE> keys_{};
    // The first entry since the last capture or pawn move before each entry.
    std::array<int, GAME_POSITIONS + PLY_STACK_SIZE> run_start_{};
    int root_ = 0;
    // The half-moves without a capture or pawn move before entry 0.
    int first_quiet_plies_ = 0;
};

}  // namespace torvex
