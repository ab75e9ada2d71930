// Making and taking back moves, and turning the position after a root move into the new root.
#pragma once

#include "board/centre_values.hpp"
#include "board/piece_sets.hpp"
#include "board/position.hpp"

namespace torvex {

namespace make_move_detail {

// What taking a piece of each kind removes from the other side's pieces other than pawns.
constexpr std::array<int, 7> non_pawn_value{
    0, 0, piece_value[ROOK], piece_value[BISHOP], piece_value[KNIGHT], piece_value[QUEEN], 0};

// The moves that do more than carry one piece and take what stands on its target: en passant
// takes the pawn beside (the one move with both a capture and an en passant square), a
// promotion or castling places a second piece. They are rare, so they are finished out of line;
// a double step, which only leaves the square it passed, stays on the common path.
constexpr bool is_special(const MoveRecord& move) {
    return (move.promotion | move.castling) != 0 || (move.ep_square != 0 && move.captured != EMPTY);
}
void finish_special_make(Position& position, const MoveRecord& move, int side, int ply);
void finish_special_unmake(Position& position, const MoveRecord& move, int side);

inline void update_king_square(Position& position, int moving, int square) {
    if (moving == KING) {
        position.white_king_square = square;
    } else if (moving == -KING) {
        position.black_king_square = square;
    }
}

}  // namespace make_move_detail

// Besides the position, make keeps the evaluation's inputs of each ply (touched squares, centre
// sums); perft, which never evaluates, makes its moves without them. That leaves nothing stale
// that matters: each ply's inputs come from the ply below, so the next move made with them at a
// ply writes them afresh.
enum class EvaluationInputs { kept, skipped };

// Inline, since the search and perft make and take back a move at every node; the compiler's
// size limit would keep this one out of line in perft.
template <EvaluationInputs Inputs = EvaluationInputs::kept>
[[gnu::always_inline]] inline void make_move(Position& position, int index) {
    using namespace make_move_detail;
    const MoveRecord& move = position.move_list[index];
    const int side = position.side_to_move;
    const int from = move.from;
    const int to = move.to;
    const int captured = move.captured;

    position.half_move_count += 1;
    position.last_made_move = index;
    const int p = ++position.ply;
    position.landing_square[p] = to;
    position.ep_target[p] = captured == EMPTY ? move.ep_square : 0;
    // An en passant capture names the pawn it takes, so the material follows from the record.
    position.material_balance[p] = -position.material_balance[p - 1] - piece_value[captured];
    position.non_pawn_material[p] = position.non_pawn_material[p - 1] - non_pawn_value[captured];
    position.touch_count[from] += 1;
    position.touch_count[to] += 1;

    const int moving = position.board[from];
    const int taken = position.board[to];
    if constexpr (Inputs == EvaluationInputs::kept) {
        position.touched_squares[p] =
            position.touched_squares[p - 1] | square_bit(from) | square_bit(to);
        position.centre_sums[p] = position.centre_sums[p - 1] +
                                  centre_sum_change(moving, from, to) -
                                  CENTRE_TABLE[to] * centre_sum_unit(taken);
    }
    move_piece(position, from, to, taken, EMPTY);
    if (is_special(move)) {
        finish_special_make(position, move, side, p);
    }
    update_king_square(position, moving, to);
    position.side_to_move = -side;
}

// index must be the move made last that has not yet been taken back.
inline void unmake_move(Position& position, int index) {
    using namespace make_move_detail;
    const MoveRecord& move = position.move_list[index];
    const int from = move.from;
    const int to = move.to;

    position.half_move_count -= 1;
    const int side = -position.side_to_move;
    position.side_to_move = side;
    position.ply -= 1;

    const int moving = position.board[to];
    move_piece(position, to, from, EMPTY, -side * move.captured);
    position.touch_count[from] -= 1;
    position.touch_count[to] -= 1;
    if (is_special(move)) {
        finish_special_unmake(position, move, side);
    }
    update_king_square(position, moving, from);
}

void rebase_root(Position& position);

}  // namespace torvex
