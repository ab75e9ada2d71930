#include "console/move_in_words.hpp"

#include <array>
#include <memory>

#include "board/legal_moves.hpp"
#include "board/move_notation.hpp"

namespace torvex {

namespace {

constexpr std::array<std::string_view, 7> PIECE_NAMES{"nothing", "pawn",  "rook", "bishop",
                                                      "knight",  "queen", "king"};

std::string_view standing_suffix(Standing standing) {
    switch (standing) {
        case Standing::Check:
            return ", check";
        case Standing::Checkmate:
            return ", checkmate";
        case Standing::Stalemate:
            return ", stalemate";
        case Standing::InPlay:
            break;
    }
    return "";
}

std::string move_without_standing(const GameState& after, const MoveRecord& move) {
    if (move.castling == CASTLE_KING_SIDE) {
        return "king castles king side";
    }
    if (move.castling == CASTLE_QUEEN_SIDE) {
        return "king castles queen side";
    }
    // A promoted piece stands on the target now, but a pawn made the move.
    const int mover = move.promotion != 0 ? PAWN : piece_kind(after.board[move.to]);
    std::string words(piece_name(mover));
    words += ' ';
    words += square_name(after, move.from);
    // ep_square is also set on a double step; only a capture with it is en passant.
    const bool en_passant = move.captured != 0 && move.ep_square != 0;
    if (en_passant) {
        words += " takes " + square_name(after, move.to) + " en passant";
    } else if (move.captured != 0) {
        words += " takes ";
        words += piece_name(move.captured);
        words += ' ' + square_name(after, move.to);
    } else {
        words += " to " + square_name(after, move.to);
    }
    if (move.promotion != 0) {
        words += ", promotes to ";
        words += piece_name(move.promotion);
    }
    return words;
}

}  // namespace

Standing standing_of(const GameState& state) {
    // Heap copy: the move list and the pawn cache make a state too large for the stack.
    const auto scratch = std::make_unique<GameState>(state);
    const bool in_check = side_to_move_in_check(*scratch);
    if (has_legal_move(*scratch)) {
        return in_check ? Standing::Check : Standing::InPlay;
    }
    return in_check ? Standing::Checkmate : Standing::Stalemate;
}

std::string_view piece_name(int kind) {
    return PIECE_NAMES[piece_kind(kind)];
}

std::string plural_piece_name(int kind) {
    return std::string(piece_name(kind)) + "s";
}

std::string_view side_name(int side) {
    return side == WHITE ? "white" : "black";
}

std::string move_in_words(const GameState& after, const MoveRecord& move) {
    return move_without_standing(after, move) + std::string(standing_suffix(standing_of(after)));
}

}  // namespace torvex
