#include "board/attack.hpp"

namespace torvex {

namespace {

// Walks from square along offset and returns the first piece met, seen from by_side (own pieces
// positive), and whether it stood on the first step.
inline bool line_attacked(const Board& board, int square, int offset, int by_side, int slider) {
    int target = square + offset;
    int piece = board[target];
    if (piece * by_side == KING) {
        return true;
    }
    while (piece == EMPTY) {
        target += offset;
        piece = board[target];
    }
    const int own = piece * by_side;
    return own == slider || own == QUEEN;
}

}  // namespace

int square_attacked(const GameState& state, int square, int by_side) {
    const Board& board = state.board;

    // Pawns strike diagonally forward, so the attacker stands one rank behind the square.
    const int pawn = by_side * PAWN;
    if (board[square - 9 * by_side] == pawn || board[square - 11 * by_side] == pawn) {
        return 1;
    }

    const int knight = by_side * KNIGHT;
    for (int d = 8; d <= 15; ++d) {
        if (board[square + direction_offsets[d]] == knight) {
            return 1;
        }
    }

    // Diagonals carry bishops and queens, straight lines rooks and queens; a king only one step.
    for (int d = 0; d <= 3; ++d) {
        if (line_attacked(board, square, direction_offsets[d], by_side, BISHOP)) {
            return 1;
        }
    }
    for (int d = 4; d <= 7; ++d) {
        if (line_attacked(board, square, direction_offsets[d], by_side, ROOK)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace torvex
