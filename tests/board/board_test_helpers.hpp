// Small helpers shared by the board tests: the current ply's moves and playing a move by its text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "console/game_state.hpp"

namespace torvex::testing {

// The records of the current ply, as generation left them.
inline std::vector<MoveRecord> current_moves(const GameState& state) {
    return {state.move_list.begin() + state.ply_list_start[state.ply],
            state.move_list.begin() + state.ply_list_start[state.ply + 1]};
}

inline std::vector<std::string> move_texts(const std::vector<MoveRecord>& moves) {
    std::vector<std::string> texts;
    for (const MoveRecord& move : moves) {
        texts.push_back(coordinate_move_text(move));
    }
    return texts;
}

// Generates the current ply's moves and returns the index of the one with this from-to text, or -1.
inline int find_move(GameState& state, const std::string& text) {
    generate_moves(state, 1);
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        if (coordinate_move_text(state.move_list[index]) == text) {
            return index;
        }
    }
    return -1;
}

// Makes the move with this from-to text and returns its index; fails the test when there is none.
inline int play(GameState& state, const std::string& text) {
    const int index = find_move(state, text);
    EXPECT_NE(index, -1) << "no move " << text;
    if (index != -1) {
        make_move(state, index);
    }
    return index;
}

// The part of the state that a make followed by its unmake must give back.
struct RestoredState {
    Board board;
    int white_king_square;
    int black_king_square;
    int side_to_move;
    int ply;
    std::array<int, BOARD_SIZE> touch_count;
    BySide<int> has_castled;
    int half_move_count;
    bool operator==(const RestoredState&) const = default;
};

inline RestoredState restored_part(const GameState& state) {
    return {state.board, state.white_king_square, state.black_king_square, state.side_to_move,
            state.ply,   state.touch_count,       state.has_castled,       state.half_move_count};
}

}  // namespace torvex::testing
