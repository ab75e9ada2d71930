#include "board/legal_moves.hpp"

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"

namespace torvex {

bool side_to_move_in_check(const Position& state) {
    const int side = state.side_to_move;
    const int king = side == WHITE ? state.white_king_square : state.black_king_square;
    return square_attacked(state, king, -side) != 0;
}

bool move_is_legal(Position& state, int index) {
    make_move(state, index);
    const int mover = -state.side_to_move;
    const int king = mover == WHITE ? state.white_king_square : state.black_king_square;
    const bool legal = square_attacked(state, king, state.side_to_move) == 0;
    unmake_move(state, index);
    return legal;
}

bool has_legal_move(Position& state) {
    generate_moves(state, 1);
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        if (move_is_legal(state, index)) {
            return true;
        }
    }
    return false;
}

}  // namespace torvex
