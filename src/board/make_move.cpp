/*
 * Completes special moves after the inline make and unmake have carried the main piece, and moves
 * the root forward by one ply.
 */
#include "board/make_move.hpp"

namespace torvex {

namespace make_move_detail {

void finish_special_make(Position& state, const MoveRecord& move, int side, int ply) {
    const int to = move.to;
    // Double steps also carry an ep_square, but is_special keeps them away, so here it means a
    // capture.
    if (move.ep_square != 0) {
        put_piece(state, move.ep_square, EMPTY);
    } else if (move.promotion != 0) {
        put_piece(state, to, side * move.promotion);
        // The pawn added nothing to the centre sums, so the new piece counts in full.
        state.centre_sums[ply] += CENTRE_TABLE[to] * centre_sum_unit(side * move.promotion);
        const int value = piece_value[move.promotion];
        // The balance is already seen from the opponent's side, so the mover's gain is subtracted.
        state.material_balance[ply] -= value - piece_value[PAWN];
        state.non_pawn_material[ply] += value;
    } else if (move.castling == CASTLE_KING_SIDE) {
        put_piece(state, to + 1, EMPTY);
        put_piece(state, to - 1, side * ROOK);
        state.has_castled[side] = 1;
    } else {
        put_piece(state, to - 2, EMPTY);
        put_piece(state, to + 1, side * ROOK);
        state.has_castled[side] = 1;
    }
}

// Per-ply values need no undoing, since lowering ply uncovers the earlier entries.
void finish_special_unmake(Position& state, const MoveRecord& move, int side) {
    const int to = move.to;
    if (move.ep_square != 0) {
        // The pawn taken en passant was put back on the target; it belongs beside it.
        put_piece(state, to, EMPTY);
        put_piece(state, move.ep_square, -side * PAWN);
    } else if (move.promotion != 0) {
        // The promoted piece has been carried back to from; a pawn replaces it.
        put_piece(state, move.from, side * PAWN);
    } else if (move.castling == CASTLE_KING_SIDE) {
        put_piece(state, to + 1, side * ROOK);
        put_piece(state, to - 1, EMPTY);
        state.has_castled[side] = 0;
    } else {
        put_piece(state, to - 2, side * ROOK);
        put_piece(state, to + 1, EMPTY);
        state.has_castled[side] = 0;
    }
}

}  // namespace make_move_detail

// Expects exactly one move made since the root, as it copies ply 1 into ply 0.
void rebase_root(Position& state) {
    if (state.ply == 0) {
        return;
    }
    state.ep_target[0] = state.ep_target[1];
    state.material_balance[0] = state.material_balance[1];
    state.non_pawn_material[0] = state.non_pawn_material[1];
    state.centre_sums[0] = state.centre_sums[1];
    state.touched_squares[0] = state.touched_squares[1];
    state.ply = 0;
}

}  // namespace torvex
