#include "board/make_move.hpp"

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// The rare moves that place a piece other than the one that left from: a promotion puts the new
// piece on to, castling brings the rook across the king.
void make_promotion_or_castling(GameState& state, const MoveRecord& move, int side, int p) {
    const int to = move.to;
    if (move.promotion != 0) {
        put_piece(state, to, side * move.promotion);
        const int value = piece_value[move.promotion];
        state.material_balance[p] -= value - piece_value[PAWN];
        state.non_pawn_material[p] += value;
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

void unmake_promotion_or_castling(GameState& state, const MoveRecord& move, int side) {
    const int to = move.to;
    if (move.castling == CASTLE_KING_SIDE) {
        put_piece(state, to + 1, side * ROOK);
        put_piece(state, to - 1, EMPTY);
        state.has_castled[side] = 0;
    } else if (move.castling == CASTLE_QUEEN_SIDE) {
        put_piece(state, to - 2, side * ROOK);
        put_piece(state, to + 1, EMPTY);
        state.has_castled[side] = 0;
    }
    if (move.promotion != 0) {
        put_piece(state, move.from, side * PAWN);
    }
}

}  // namespace

void make_move(GameState& state, int index) {
    const MoveRecord& move = state.move_list[index];
    const int side = state.side_to_move;
    const int from = move.from;
    const int to = move.to;
    const int ep_square = move.ep_square;
    Board& board = state.board;

    state.half_move_count += 1;
    state.last_made_move = index;
    const int p = ++state.ply;
    state.landing_square[p] = to;
    state.ep_target[p] = 0;
    int balance = -state.material_balance[p - 1];
    int non_pawn = state.non_pawn_material[p - 1];
    state.touch_count[from] += 1;
    state.touch_count[to] += 1;

    // ep_square names the square passed by a double step (still empty) or the pawn taken en
    // passant (occupied); the board tells the two apart.
    if (ep_square != 0 && board[ep_square] == EMPTY) {
        state.ep_target[p] = ep_square;
    } else if (ep_square != 0) {
        put_piece(state, ep_square, EMPTY);
        balance -= piece_value[PAWN];
    } else if (move.captured != 0) {
        const int value = piece_value[move.captured];
        balance -= value;
        if (value != piece_value[PAWN]) {
            non_pawn -= value;
        }
    }

    const int moving = board[from];
    move_piece(state, from, to, EMPTY);
    state.material_balance[p] = balance;
    state.non_pawn_material[p] = non_pawn;
    if ((move.promotion | move.castling) != 0) {
        make_promotion_or_castling(state, move, side, p);
    }

    if (moving == KING) {
        state.white_king_square = to;
    } else if (moving == -KING) {
        state.black_king_square = to;
    }
    state.side_to_move = -side;
}

void unmake_move(GameState& state, int index) {
    const MoveRecord& move = state.move_list[index];
    const int from = move.from;
    const int to = move.to;
    const int ep_square = move.ep_square;
    Board& board = state.board;

    state.half_move_count -= 1;
    const int side = -state.side_to_move;
    state.side_to_move = side;
    state.ply -= 1;

    const bool en_passant = ep_square != 0 && move.captured == PAWN;
    const int restored = !en_passant && move.captured != 0 ? -side * move.captured : EMPTY;
    const int moving = board[to];
    move_piece(state, to, from, restored);
    if (en_passant) {
        put_piece(state, ep_square, -side * PAWN);
    }
    state.touch_count[from] -= 1;
    state.touch_count[to] -= 1;

    if ((move.promotion | move.castling) != 0) {
        unmake_promotion_or_castling(state, move, side);
    }

    if (moving == KING) {
        state.white_king_square = from;
    } else if (moving == -KING) {
        state.black_king_square = from;
    }
}

void rebase_root(GameState& state) {
    if (state.ply == 0) {
        return;
    }
    state.ep_target[0] = state.ep_target[1];
    state.material_balance[0] = state.material_balance[1];
    state.non_pawn_material[0] = state.non_pawn_material[1];
    state.ply = 0;
}

}  // namespace torvex
