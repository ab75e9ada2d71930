/*
 * Builds one line of FEN text from a position. write_fen joins the piece placement, the side to
 * move, the castling rights, the en passant square of the current ply and a fixed pair of
 * counters. The helpers only read the position, and castling rights are derived from where king
 * and rooks stand and from their squares' touch counts.
 */
#include "board/fen_writer.hpp"

#include "board/move_notation.hpp"

namespace torvex {

namespace {

// Empty squares are counted and written as one digit before the next piece or at the end of the
// rank, so a rank with a single piece on its e file gives 4, the letter, then 3.
std::string placement(const Position& position) {
    std::string text;
    for (int rank = 8; rank >= 1; --rank) {
        int empty_run = 0;
        for (int file = 1; file <= 8; ++file) {
            const int code = position.board[make_square(file, rank)];
            if (code == EMPTY) {
                ++empty_run;
                continue;
            }
            if (empty_run > 0) {
                text += static_cast<char>('0' + empty_run);
                empty_run = 0;
            }
            const char letter = PIECE_LETTERS[piece_kind(code)];
            text += code > 0 ? letter : static_cast<char>(letter - 'A' + 'a');
        }
        if (empty_run > 0) {
            text += static_cast<char>('0' + empty_run);
        }
        if (rank > 1) {
            text += '/';
        }
    }
    return text;
}

// A right stands while the king is on its home square and the rook on its corner, neither of them
// ever moved (the same test move generation makes).
bool castling_right(const Position& position, int side, int rook_square) {
    const int home = side == WHITE ? SQUARE_E1 : SQUARE_E8;
    return king_square(position, side) == home && position.touch_count[home] == 0 &&
           position.board[rook_square] == side * ROOK && position.touch_count[rook_square] == 0;
}

std::string castling_field(const Position& position) {
    std::string field;
    const struct {
        int side;
        int rook_square;
        char letter;
    } rights[] = {{WHITE, SQUARE_H1, 'K'},
                  {WHITE, SQUARE_A1, 'Q'},
                  {BLACK, SQUARE_H8, 'k'},
                  {BLACK, SQUARE_A8, 'q'}};
    for (const auto& right : rights) {
        if (castling_right(position, right.side, right.rook_square)) {
            field += right.letter;
        }
    }
    // With no right left the field still needs a "-", since FEN fields are told apart by the
    // spaces between them.
    return field.empty() ? "-" : field;
}

}  // namespace

std::string write_fen(const Position& position) {
    // make_move stores the passed square after a double step, so it is written even when no enemy
    // pawn could take there.
    const int target = position.ep_target[position.ply];
    return placement(position) + (position.side_to_move == WHITE ? " w " : " b ") +
           castling_field(position) + " " + (target != 0 ? square_name(target) : "-") + " 0 1";
}

}  // namespace torvex
