/*
 * Completes the moves that need more than one piece carried across, and turns the position after a
 * root move into a new root. make_move and unmake_move call the two finishing functions after
 * moving the piece, so these find it already on its new square, or already back on its old one.
 */
#include "board/make_move.hpp"

namespace torvex {

namespace make_move_detail {

void finish_special_make(Position& position, const MoveRecord& move, int side, int ply) {
    const int to = move.to;
    if (move.ep_square != 0) {
        put_piece(position, move.ep_square, EMPTY);
    } else if (move.promotion != 0) {
        put_piece(position, to, side * move.promotion);
        position.centre_sums[ply] += CENTRE_TABLE[to] * centre_sum_unit(side * move.promotion);
        const int value = piece_value[move.promotion];
        // The balance of this ply is seen from the opponent's side, so the mover's gain, the new
        // piece less the pawn given up, is subtracted.
        position.material_balance[ply] -= value - piece_value[PAWN];
        position.non_pawn_material[ply] += value;
    } else if (move.castling == CASTLE_KING_SIDE) {
        // With the king on g1, this clears h1 and puts the rook on f1.
        put_piece(position, to + 1, EMPTY);
        put_piece(position, to - 1, side * ROOK);
        position.has_castled[side] = 1;
    } else {
        // With the king on c1, the rook goes from a1 to d1.
        put_piece(position, to - 2, EMPTY);
        put_piece(position, to + 1, side * ROOK);
        position.has_castled[side] = 1;
    }
}

void finish_special_unmake(Position& position, const MoveRecord& move, int side) {
    const int to = move.to;
    if (move.ep_square != 0) {
        // The pawn taken en passant was put back on the target; it belongs beside it.
        put_piece(position, to, EMPTY);
        put_piece(position, move.ep_square, -side * PAWN);
    } else if (move.promotion != 0) {
        // The promoted piece was carried back to the starting square, and the pawn overwrites it.
        // The sums need no undoing, as they belong to the ply just left.
        put_piece(position, move.from, side * PAWN);
    } else if (move.castling == CASTLE_KING_SIDE) {
        put_piece(position, to + 1, side * ROOK);
        put_piece(position, to - 1, EMPTY);
        position.has_castled[side] = 0;
    } else {
        put_piece(position, to - 2, side * ROOK);
        put_piece(position, to + 1, EMPTY);
        position.has_castled[side] = 0;
    }
}

}  // namespace make_move_detail

// Entries are taken from index 1, so exactly one move may have been made since the root. That move
// can't be taken back afterwards: unmake_move would bring ply to -1.
void rebase_root(Position& position) {
    if (position.ply == 0) {
        return;
    }
    position.ep_target[0] = position.ep_target[1];
    position.material_balance[0] = position.material_balance[1];
    position.non_pawn_material[0] = position.non_pawn_material[1];
    position.centre_sums[0] = position.centre_sums[1];
    position.touched_squares[0] = position.touched_squares[1];
    position.ply = 0;
}

}  // namespace torvex
