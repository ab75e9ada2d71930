/*
 * Converts between board square numbers, such as 35 for e2, and the text of squares and moves.
 * Screen texts go through square_name, which accepts a number off the playing board, while from-to
 * texts use playing_square_name, which expects a playing square.
 */
#include "board/move_notation.hpp"

namespace torvex {

namespace {

// Indexed by piece kind in the order of PIECE_LETTERS; the dots fill kinds 0 and 1.
constexpr const char* PROMOTION_LETTERS = "..rbnq";

std::string playing_square_name(int square) {
    return {file_letter(square_file(square)), static_cast<char>('1' + square_rank(square) - 1)};
}

}  // namespace

std::string square_name(int square) {
    if (!is_playing_square(square)) {
        return "--";
    }
    return playing_square_name(square);
}

int parse_square(std::string_view text) {
    if (text.size() < 2) {
        return 0;
    }
    const char file = text[0];
    const char rank = text[1];
    if (file < 'A' || file > 'H' || rank < '1' || rank > '8') {
        return 0;
    }
    // "E2" gives 10 + 4 + 21 = 35. Characters after the second are ignored.
    return (rank - '1') * 10 + (file - 'A') + FIRST_SQUARE;
}

std::string move_text(const Position& position, int index) {
    const MoveRecord& move = position.move_list[index];
    std::string text(1, PIECE_LETTERS[piece_kind(position.board[move.from])]);
    text += square_name(move.from);
    text += move.captured != 0 ? 'x' : '-';
    text += square_name(move.to);
    if (move.promotion != 0) {
        text += PIECE_LETTERS[move.promotion];
    }
    return text + "  ";
}

std::string coordinate_move_text(const MoveRecord& move) {
    std::string text = playing_square_name(move.from) + playing_square_name(move.to);
    if (move.promotion != 0) {
        text += PROMOTION_LETTERS[move.promotion];
    }
    return text;
}

}  // namespace torvex
