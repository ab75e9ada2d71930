/*
 * Says a move as a phrase for listening, in two ways. From a played move and the position after
 * it, move_in_words builds the phrase out of the MoveRecord and works out check, mate or stalemate
 * from the board. From a line of notation, san_in_words cuts the parts of the text off its ends
 * and takes the standing from its last sign, with no board at hand. Both share the piece names,
 * the wording of squares and the suffix for the standing.
 */
#include "console/move_in_words.hpp"

#include <array>

#include "board/legal_moves.hpp"
#include "board/move_notation.hpp"

namespace torvex {

namespace {

// Indexed by piece kind, so the order has to follow the numbers of the kinds.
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

// The board is the one after the move, so the piece that moved is looked up on move.to, not on
// move.from.
std::string move_without_standing(const GameState& after, const MoveRecord& move, FileNames names) {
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
    words += square_in_words(move.from, names);
    // ep_square is also set on a double step; only a capture with it is en passant.
    const bool en_passant = move.captured != 0 && move.ep_square != 0;
    if (en_passant) {
        words += " takes " + square_in_words(move.to, names) + " en passant";
    } else if (move.captured != 0) {
        words += " takes ";
        words += piece_name(move.captured);
        words += ' ' + square_in_words(move.to, names);
    } else {
        words += " to " + square_in_words(move.to, names);
    }
    if (move.promotion != 0) {
        words += ", promotes to ";
        words += piece_name(move.promotion);
    }
    return words;
}

// "e", "4" or "e4": a file, a rank or a square of the notation.
std::string coordinates_in_words(std::string_view text, FileNames names) {
    // Files and ranks count from 1: "e4" becomes make_square(5, 4).
    if (text.size() == 2 && is_file_letter(text[0]) && is_rank_digit(text[1])) {
        return square_in_words(make_square(text[0] - 'a' + 1, text[1] - '0'), names);
    }
    if (text.size() == 1 && is_file_letter(text[0])) {
        return file_in_words(text[0] - 'a' + 1, names);
    }
    // A lone rank, such as the "1" in "R1a3", is passed on as it is.
    return std::string(text);
}

// The notation of a move that is not castling, without its sign of check: the piece (a pawn has
// no letter), what tells it from another that could go there, "x", the target and "=" with the
// kind a pawn becomes.
std::string san_move_in_words(std::string_view san, FileNames names) {
    std::string promotion;
    // The promotion is cut off first, so that the target is then the last two characters: "a8=Q"
    // leaves "a8" and keeps " promotes to queen" for the end.
    if (const std::size_t sign = san.find('='); sign != std::string_view::npos) {
        const int kind = sign + 1 < san.size() ? kind_of_piece_letter(san[sign + 1]) : -1;
        promotion = kind > PAWN ? " promotes to " + std::string(piece_name(kind)) : "";
        san = san.substr(0, sign);
    }
    int kind = PAWN;
    if (const int letter_kind = san.empty() ? -1 : kind_of_piece_letter(san[0]);
        letter_kind > PAWN) {
        kind = letter_kind;
        san.remove_prefix(1);
    }
    // Too short to hold a target square, as after a lone "N"; cutting off the last two characters
    // below relies on this test.
    if (san.size() < 2) {
        return std::string(san);
    }
    const std::string target = coordinates_in_words(san.substr(san.size() - 2), names);
    san.remove_suffix(2);
    // What is left now stood before the target: "ex" for "exd5", "b" for "Nbd2", nothing for
    // "Nf3".
    const bool capture = san.ends_with('x');
    if (capture) {
        san.remove_suffix(1);
    }
    std::string words(piece_name(kind));
    if (!san.empty()) {
        words += " " + coordinates_in_words(san, names) + (capture ? " takes " : " to ");
    } else {
        words += capture ? " takes " : " ";
    }
    return words + target + promotion;
}

}  // namespace

Standing standing_of(const Position& position) {
    const bool in_check = side_to_move_in_check(position);
    // Without a legal move the game has ended, and check alone decides between mate and stalemate.
    if (!legal_moves(position).empty()) {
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

std::string move_in_words(const GameState& after, const MoveRecord& move, FileNames names) {
    return move_without_standing(after, move, names) +
           std::string(standing_suffix(standing_of(after)));
}

std::string san_in_words(std::string_view san, FileNames names) {
    Standing standing = Standing::InPlay;
    if (san.ends_with('#')) {
        standing = Standing::Checkmate;
    } else if (san.ends_with('+')) {
        standing = Standing::Check;
    }
    // The sign has to go before the text is split, since the target is read from the end.
    if (standing != Standing::InPlay) {
        san.remove_suffix(1);
    }
    std::string words;
    // "O-O-O" also begins with "O-O", so the longer form is tested first.
    if (san.starts_with("O-O-O")) {
        words = "king castles queen side";
    } else if (san.starts_with("O-O")) {
        words = "king castles king side";
    } else {
        words = san_move_in_words(san, names);
    }
    return words + std::string(standing_suffix(standing));
}

}  // namespace torvex
