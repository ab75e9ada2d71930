// Positions seen before, for the engine protocol: those of the game since its last capture or
// pawn move and those of the line being searched. A search that reaches one of them again scores
// it as a draw, so it steers away from a repetition when it stands better and toward one when it
// stands worse.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/engine_state.hpp"
#include "engine/position_key.hpp"

namespace torvex {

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
    // its ply, and told of its children.
    // After a capture or a pawn move nothing can repeat, and the key is only wanted once the node
    // has children (before_children): most such nodes end at their static value without one.
    bool repeats(const EngineState& engine) {
        const int entry = root_ + engine.ply;
        const MoveRecord& move = engine.move_list[engine.last_made_move];
        const int placed = engine.board[move.to];
        if (irreversible(move, placed)) {
            run_start_[entry] = entry;
            return false;
        }
        keys_[entry] = node_key(engine, entry, move, placed);
        return repeats_after_quiet_move(entry);
    }
    // The node at state's ply, recorded by repeats, is about to search its moves.
    void before_children(const EngineState& engine) {
        const int entry = root_ + engine.ply;
        if (run_start_[entry] == entry) {
            const MoveRecord& move = engine.move_list[engine.last_made_move];
            keys_[entry] = node_key(engine, entry, move, engine.board[move.to]);
        }
    }
    // The key recorded last at ply (1 or more), once the node's children are due.
    uint64_t key_at(int ply) const { return keys_[root_ + ply]; }

    static constexpr int GAME_POSITIONS = 128;

  private:
    // The node's parent is the entry before, and has children: the search reaches every node from
    // its parent. The root's key is worked out afresh at its few children.
    uint64_t node_key(const EngineState& engine, int entry, const MoveRecord& move, int placed) {
        return engine.ply == 1 ? position_key(engine)
                               : keys_[entry - 1] ^ key_change(engine, move, placed);
    }
    bool repeats_after_quiet_move(int entry);

    std::array<uint64_t, GAME_POSITIONS + PLY_STACK_SIZE> keys_{};
    // The first entry since the last capture or pawn move before each entry.
    std::array<int, GAME_POSITIONS + PLY_STACK_SIZE> run_start_{};
    int root_ = 0;
    // The half-moves without a capture or pawn move before entry 0.
    int first_quiet_plies_ = 0;
};

}  // namespace torvex
