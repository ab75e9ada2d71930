// Text forms of squares and moves: square names, typed squares, screen and from-to move texts.
#pragma once

#include <string>
#include <string_view>

#include "board/position.hpp"

namespace torvex {

// One letter per piece kind; "." stands for an empty square.
inline constexpr std::string_view PIECE_LETTERS = ".PRBNQK";

// The kind of an upper-case piece letter, or -1 for any other character ("." gives EMPTY).
constexpr int kind_of_piece_letter(char letter) {
    const std::size_t kind = PIECE_LETTERS.find(letter);
    return kind == std::string_view::npos ? -1 : static_cast<int>(kind);
}

// A file and a rank as the notation writes them: "a" to "h", "1" to "8".
constexpr bool is_file_letter(char c) {
    return c >= 'a' && c <= 'h';
}
constexpr bool is_rank_digit(char c) {
    return c >= '1' && c <= '8';
}

// "e2", or "--" for a value that is not a playing square.
std::string square_name(int square);
// "E2" -> 35; anything that is not an upper-case square gives 0.
int parse_square(std::string_view text);
// Screen move text of move_list[index], e.g. "Pe2-e4  " (two trailing blanks). Reads the moving
// piece from the board, so call it before the move is made.
std::string move_text(const Position& position, int index);
// From-to form, e.g. "e2e4", "e7e8q".
std::string coordinate_move_text(const MoveRecord& move);

}  // namespace torvex
