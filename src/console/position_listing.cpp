#include "console/position_listing.hpp"

#include "board/move_notation.hpp"
#include "board/starting_positions.hpp"

namespace torvex {

namespace {

void append_pieces(const GameState& state, int side, std::string& listing) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        const int code = state.board[square];
        if (code == OFF_BOARD || code * side <= 0 || piece_kind(code) == KING) {
            continue;
        }
        listing += ',';
        listing += PIECE_LETTERS[piece_kind(code)];
        listing += square_name(square);
    }
}

}  // namespace

std::string position_listing(const GameState& state) {
    std::string listing = "(wK" + square_name(state.white_king_square);
    append_pieces(state, WHITE, listing);
    listing += "; sK" + square_name(state.black_king_square);
    append_pieces(state, BLACK, listing);
    return listing + ")";
}

void list_position_to_printer(GameState& state, GameRecord& record) {
    if (!state.print_to_printer) {
        return;
    }
    if (state.record_line_open) {
        record.write_to_printer(state, "", true);
        state.record_line_open = false;
    }
    record.write_to_printer(state, position_listing(state), true);
}

void list_position_to_file(GameState& state, GameRecord& record) {
    record.write_to_file(state, "", true);
    if (state.board == STARTING_BOARDS[0]) {
        return;
    }
    if (state.record_line_open) {
        record.write_to_file(state, "", true);
        state.record_line_open = false;
    }
    record.write_to_file(state, position_listing(state), true);
}

}  // namespace torvex
