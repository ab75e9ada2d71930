/*
 * Reads a typed square and words what the board holds there or along a line. line_of_squares calls
 * contents for occupied squares only, so "empty" never appears among its entries.
 */
#include "console/square_contents.hpp"

#include "board/move_notation.hpp"
#include "console/move_in_words.hpp"
#include "text/letter_case.hpp"

namespace torvex {

int square_named(std::string_view text) {
    const std::string name = lower_case(text);
    // The length is tested first, so both characters exist when they are read; "E4" becomes
    // make_square(5, 4).
    if (name.size() != 2 || !is_file_letter(name[0]) || !is_rank_digit(name[1])) {
        return 0;
    }
    return make_square(name[0] - 'a' + 1, name[1] - '0');
}

std::string contents(const GameState& game, int square) {
    const int code = game.board[square];
    if (code == EMPTY) {
        return "empty";
    }
    return std::string(side_name(code > 0 ? WHITE : BLACK)) + " " + std::string(piece_name(code));
}

Answer line_of_squares(const GameState& game, const std::string& title,
                       const std::vector<int>& squares, FileNames names) {
    std::vector<std::string> occupied;
    for (const int square : squares) {
        if (game.board[square] != EMPTY) {
            occupied.push_back(square_in_words(square, names) + " " + contents(game, square));
        }
    }
    if (occupied.empty()) {
        return {sentence(title + ": empty")};
    }
    // Each comma becomes part of its entry, and the last entry gets none.
    for (std::size_t k = 0; k + 1 < occupied.size(); ++k) {
        occupied[k] += ",";
    }
    return {listing(title + ":", occupied)};
}

}  // namespace torvex
