/*
 * Turns FEN text into a position, and reads the halfmove clock from it separately. The text is
 * split at white space, then placement, side to move, castling and en passant are checked in that
 * order, and the first fault ends the reading with a message. Pieces go straight onto the board of
 * a working copy, while the other fields collect in a setup record. Only when all of them have
 * passed is the copy established and assigned to the caller's position, so a refused FEN leaves
 * that position unchanged.
 */
#include "board/fen.hpp"

#include <cctype>
#include <memory>
#include <vector>

#include "board/move_notation.hpp"
#include "board/position_setup.hpp"
#include "text/quoted_text.hpp"

namespace torvex {

namespace {

// The fields are views into text, so they must not outlive the characters it refers to. Runs of
// white space count as one separator, and blank text gives no fields.
std::vector<std::string_view> split_fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
            ++position;
        }
        const std::size_t start = position;
        while (position < text.size() &&
               !std::isspace(static_cast<unsigned char>(text[position]))) {
            ++position;
        }
        // Trailing white space brings start to the end of the text; without this test it would add
        // an empty field.
        if (position > start) {
            fields.push_back(text.substr(start, position - start));
        }
    }
    return fields;
}

// Fills the 64 playing squares of board from the placement field (rank 8 first).
std::string read_placement(std::string_view placement, Board& board) {
    // file is the next file to fill, so 9 means the rank is full. For "p6p" it goes from 1 to 2, 8
    // and 9.
    int rank = 8;
    int file = 1;
    for (const char c : placement) {
        if (c == '/') {
            if (file != 9) {
                return "FEN rank " + std::to_string(rank) + " does not add up to 8 squares";
            }
            if (--rank < 1) {
                return "FEN placement has more than 8 ranks";
            }
            file = 1;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 9) {
                return "FEN rank " + std::to_string(rank) + " does not add up to 8 squares";
            }
        } else {
            const int kind = kind_of_piece_letter(
                static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (kind <= EMPTY) {
                return "FEN placement has an unknown letter " +
                       quoted_text(std::string_view(&c, 1));
            }
            // A digit may leave file at 9, so a piece after a full rank, as in "8p", must be
            // caught before make_square gets a file off the board.
            if (file > 8) {
                return "FEN rank " + std::to_string(rank) + " does not add up to 8 squares";
            }
            if (kind == PAWN && (rank == 1 || rank == 8)) {
                return "FEN has a pawn on rank " + std::to_string(rank);
            }
            const int side = std::isupper(static_cast<unsigned char>(c)) ? WHITE : BLACK;
            board[make_square(file, rank)] = static_cast<int16_t>(side * kind);
            ++file;
        }
    }
    if (file != 9) {
        return "FEN rank " + std::to_string(rank) + " does not add up to 8 squares";
    }
    // Too few ranks end the loop early: "8/8/8" stops with rank at 6, reported as 9 - 6 = 3 ranks.
    if (rank != 1) {
        return "FEN placement has " + std::to_string(9 - rank) + " ranks instead of 8";
    }
    return "";
}

// Clears the four rights first, so those not named stay off. The letters may come in any order,
// and whether king and rook stand on their squares is not checked here.
std::string read_castling(std::string_view field, PositionSetup& setup) {
    setup.white_king_side = setup.white_queen_side = false;
    setup.black_king_side = setup.black_queen_side = false;
    if (field == "-") {
        return "";
    }
    for (const char c : field) {
        bool* right = c == 'K'   ? &setup.white_king_side
                      : c == 'Q' ? &setup.white_queen_side
                      : c == 'k' ? &setup.black_king_side
                      : c == 'q' ? &setup.black_queen_side
                                 : nullptr;
        // A right that is already set means its letter came twice, as in "KK".
        if (right == nullptr || *right) {
            return "FEN castling field " + quoted_text(field) +
                   " must be '-' or each of K, Q, k, q at most once";
        }
        *right = true;
    }
    return "";
}

// The en-passant square must lie where a pawn that has just stepped twice passed: rank 6 when
// white is to move, rank 3 when black is.
std::string read_en_passant(std::string_view field, PositionSetup& setup) {
    setup.en_passant_file = 0;
    if (field == "-") {
        return "";
    }
    // Relies on the side to move being in setup already, so read_fen must parse that field first.
    const char expected_rank = setup.side_to_move == WHITE ? '6' : '3';
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] != expected_rank) {
        return "FEN en-passant field " + quoted_text(field) + " must be '-' or a square on rank " +
               expected_rank;
    }
    // Files count from 1, which leaves 0 for no en-passant square: "e3" gives 5.
    setup.en_passant_file = field[0] - 'a' + 1;
    return "";
}

// Accepts decimal digits alone, so a sign is refused; the length is not limited, and a caller that
// converts the text must bound it.
bool is_number(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string read_fen(Position& position, std::string_view fen) {
    const std::vector<std::string_view> fields = split_fields(fen);
    if (fields.size() != 4 && fields.size() != 6) {
        return "FEN needs 4 or 6 fields, not " + std::to_string(fields.size());
    }

    // The state is large: the copy the position is built in lives on the heap, not the stack.
    const auto building = std::make_unique<Position>(position);
    Position& placed = *building;
    // The copy still holds the caller's pieces. read_placement writes only pieces and steps over
    // empty squares, so each playing square must be EMPTY beforehand.
    for (int square = 0; square < BOARD_SIZE; ++square) {
        placed.board[square] = static_cast<int16_t>(is_playing_square(square) ? EMPTY : OFF_BOARD);
    }
    if (std::string error = read_placement(fields[0], placed.board); !error.empty()) {
        return error;
    }
    const KingCounts kings = count_kings(placed);
    if (kings.white != 1 || kings.black != 1) {
        return "FEN must have exactly one king a side, not " + std::to_string(kings.white) +
               " white and " + std::to_string(kings.black) + " black";
    }

    PositionSetup setup;
    if (fields[1] == "w" || fields[1] == "b") {
        setup.side_to_move = fields[1] == "w" ? WHITE : BLACK;
    } else {
        return "FEN side to move " + quoted_text(fields[1]) + " must be 'w' or 'b'";
    }
    if (std::string error = read_castling(fields[2], setup); !error.empty()) {
        return error;
    }
    if (std::string error = read_en_passant(fields[3], setup); !error.empty()) {
        return error;
    }
    // The size test comes first because a FEN of four fields has no fields[4] or fields[5] to
    // read.
    if (fields.size() == 6 && (!is_number(fields[4]) || !is_number(fields[5]))) {
        return "FEN move counters " +
               quoted_text(std::string(fields[4]) + " " + std::string(fields[5])) +
               " must be numbers";
    }

    establish_position(placed, setup);
    position = placed;
    return "";
}

// Returns 0 when the FEN has no usable clock: a field count other than six, a non-number, or more
// than six digits, leading zeros included. The length test also keeps std::stoi from throwing,
// since 999999 fits an int.
int fen_halfmove_clock(std::string_view fen) {
    constexpr std::size_t DIGITS_KEPT = 6;  // far beyond any count the fifty-move rule reads
    const std::vector<std::string_view> fields = split_fields(fen);
    if (fields.size() != 6 || !is_number(fields[4]) || fields[4].size() > DIGITS_KEPT) {
        return 0;
    }
    return std::stoi(std::string(fields[4]));
}

}  // namespace torvex
