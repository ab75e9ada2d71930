/*
 * Turns the board and the stored king squares into one line of text and sends it to the printer or
 * the game file, first ending any record line still open.
 */
#include "console/position_listing.hpp"

#include "board/move_notation.hpp"
#include "board/starting_positions.hpp"

namespace torvex {

namespace {

void append_pieces(const GameState& game, int side, std::string& listing) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        const int code = game.board[square];
        // Piece codes carry their side's sign, so the product is positive only for this side's
        // pieces; the king is left out because the caller has already written it.
        if (code == OFF_BOARD || code * side <= 0 || piece_kind(code) == KING) {
            continue;
        }
        listing += ',';
        listing += PIECE_LETTERS[piece_kind(code)];
        listing += square_name(square);
    }
}

}  // namespace

std::string position_listing(const GameState& game) {
    // Each further piece brings its own leading comma, so bare kings give "(wKe1; sKe8)".
    std::string listing = "(wK" + square_name(game.white_king_square);
    append_pieces(game, WHITE, listing);
    listing += "; sK" + square_name(game.black_king_square);
    append_pieces(game, BLACK, listing);
    return listing + ")";
}

void list_position_to_printer(GameState& game, GameRecord& record) {
    if (!game.print_to_printer) {
        return;
    }
    if (game.record_line_open) {
        record.write_to_printer(game, "", true);
        game.record_line_open = false;
    }
    record.write_to_printer(game, position_listing(game), true);
}

void list_position_to_file(GameState& game, GameRecord& record) {
    record.write_to_file(game, "", true);
    // A board equal to the first starting board gets no listing, only the empty line above.
    if (game.board == STARTING_BOARDS[0]) {
        return;
    }
    if (game.record_line_open) {
        record.write_to_file(game, "", true);
        game.record_line_open = false;
    }
    record.write_to_file(game, position_listing(game), true);
}

}  // namespace torvex
