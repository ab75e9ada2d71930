/*
 * Filters generated moves down to the legal ones by trying each on the board: make it, test the
 * mover's king, take it back. The queries share the current ply's range of the move list, which
 * generate_moves must fill before move_is_legal can use an index from it.
 */
#include "board/legal_moves.hpp"

#include <memory>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"

namespace torvex {

bool side_to_move_in_check(const Position& position) {
    return king_attacked(position, position.side_to_move);
}

bool move_is_legal(Position& position, int index) {
    make_move(position, index);
    // make_move has already passed the turn, so the mover is now the negated side to move.
    const bool legal = !king_attacked(position, -position.side_to_move);
    unmake_move(position, index);
    return legal;
}

bool has_legal_move(Position& position) {
    // A depth above 0 asks for quiet moves too; captures alone could miss the only legal move.
    generate_moves(position, 1);
    for (int index = position.ply_list_start[position.ply];
         index < position.ply_list_start[position.ply + 1]; ++index) {
        if (move_is_legal(position, index)) {
            return true;
        }
    }
    return false;
}

std::vector<MoveRecord> legal_moves(const Position& position) {
    // On the heap: the move list makes a position too large for the stack.
    const auto scratch = std::make_unique<Position>(position);
    generate_moves(*scratch, 1);
    std::vector<MoveRecord> moves;
    for (int index = scratch->ply_list_start[scratch->ply];
         index < scratch->ply_list_start[scratch->ply + 1]; ++index) {
        if (move_is_legal(*scratch, index)) {
            moves.push_back(scratch->move_list[index]);
        }
    }
    return moves;
}

}  // namespace torvex
