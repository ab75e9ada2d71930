#include "board/san_notation.hpp"

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"

namespace torvex {

namespace {

char piece_letter(int kind) {
    return PIECE_LETTERS[kind];
}

char rank_digit(int square) {
    return static_cast<char>('0' + square_rank(square));
}

// The file, the rank or both of the from-square, as far as needed to tell this move from the
// other legal moves of the same kind of piece to the same square. A pinned piece cannot move, so
// it never calls for a disambiguation.
std::string disambiguation(Position& position, const MoveRecord& move) {
    const int piece = position.board[move.from];
    bool ambiguous = false;
    bool same_file = false;
    bool same_rank = false;
    generate_moves(position, 1);
    for (int index = position.ply_list_start[position.ply];
         index < position.ply_list_start[position.ply + 1]; ++index) {
        const MoveRecord& other = position.move_list[index];
        if (other.to != move.to || other.from == move.from || position.board[other.from] != piece ||
            !move_is_legal(position, index)) {
            continue;
        }
        ambiguous = true;
        same_file = same_file || square_file(other.from) == square_file(move.from);
        same_rank = same_rank || square_rank(other.from) == square_rank(move.from);
    }
    if (!ambiguous) {
        return "";
    }
    if (!same_file) {
        return std::string(1, file_letter(square_file(move.from)));
    }
    if (!same_rank) {
        return std::string(1, rank_digit(move.from));
    }
    return {file_letter(square_file(move.from)), rank_digit(move.from)};
}

std::string move_without_suffix(Position& position, const MoveRecord& move) {
    if (move.castling == CASTLE_KING_SIDE) {
        return "O-O";
    }
    if (move.castling == CASTLE_QUEEN_SIDE) {
        return "O-O-O";
    }
    const int kind = piece_kind(position.board[move.from]);
    const std::string target = square_name(move.to);
    std::string text;
    if (kind == PAWN) {
        if (move.captured != 0) {
            text = std::string(1, file_letter(square_file(move.from))) + "x";
        }
        text += target;
        if (move.promotion != 0) {
            text += std::string("=") + piece_letter(move.promotion);
        }
        return text;
    }
    text = std::string(1, piece_letter(kind)) + disambiguation(position, move);
    if (move.captured != 0) {
        text += "x";
    }
    return text + target;
}

// "+" for a check, "#" for a mate. The move is made from the first slot of the current ply's list,
// and the replies are generated right after it.
std::string check_suffix(Position& position, const MoveRecord& move) {
    const int slot = position.ply_list_start[position.ply];
    position.move_list[slot] = move;
    position.ply_list_start[position.ply + 1] = slot + 1;
    make_move(position, slot);
    std::string suffix;
    if (side_to_move_in_check(position)) {
        suffix = has_legal_move(position) ? "+" : "#";
    }
    unmake_move(position, slot);
    return suffix;
}

}  // namespace

std::string san_notation(Position& position, MoveRecord move) {
    const std::string text = move_without_suffix(position, move);
    return text + check_suffix(position, move);
}

}  // namespace torvex
