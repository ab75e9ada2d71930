// The state check: each rule gives the first square or value that breaks it.
#include "board/state_check.hpp"

#include <memory>

#include "board/piece_sets.hpp"
#include "board/position_setup.hpp"

namespace torvex {

namespace {

// The text ends without a full stop so that a caller can add alternatives, as in "ply is 3,
// expected 0 or 1".
std::string describe(const std::string& what, long found, long expected) {
    return what + " is " + std::to_string(found) + ", expected " + std::to_string(expected);
}

// The range is tested first because the square may come from the very state under suspicion; a
// damaged king square must give false, not a read outside the board.
bool holds(const Position& position, int square, int code) {
    return square >= 0 && square < BOARD_SIZE && position.board[square] == code;
}

// Covers the border as well as the playing squares: a border square must hold OFF_BOARD, a playing
// square any code from -KING to KING, negative for black.
std::string check_squares(const Position& position) {
    for (int square = 0; square < BOARD_SIZE; ++square) {
        const int code = position.board[square];
        if (!is_playing_square(square)) {
            if (code != OFF_BOARD) {
                return describe("border square " + std::to_string(square), code, OFF_BOARD);
            }
        } else if (code < -KING || code > KING) {
            return "square " + std::to_string(square) + " holds the piece code " +
                   std::to_string(code);
        }
    }
    return "";
}

// Counting comes before the stored squares are compared. With exactly one king of each colour, a
// stored square that holds the king must be the right one; with two, it could match one and hide
// the other.
std::string check_kings(const Position& position) {
    const KingCounts kings = count_kings(position);
    if (kings.white != 1) {
        return describe("the number of white kings", kings.white, 1);
    }
    if (kings.black != 1) {
        return describe("the number of black kings", kings.black, 1);
    }
    if (!holds(position, position.white_king_square, KING)) {
        return "white_king_square " + std::to_string(position.white_king_square) +
               " does not hold the white king";
    }
    if (!holds(position, position.black_king_square, -KING)) {
        return "black_king_square " + std::to_string(position.black_king_square) +
               " does not hold the black king";
    }
    return "";
}

std::string check_balances(const Position& position) {
    const BoardMaterial material = board_material(position.board);
    const int non_pawn_material = material.non_pawn;
    const int ply = position.ply;
    // The stored balance is seen from the side to move, so white being ahead by 300 is expected as
    // 300 with white to move and as -300 with black to move.
    const int material_balance = position.side_to_move * material.white_minus_black;
    if (position.material_balance[ply] != material_balance) {
        return describe("material_balance[" + std::to_string(ply) + "]",
                        position.material_balance[ply], material_balance);
    }
    if (position.non_pawn_material[ply] != non_pawn_material) {
        return describe("non_pawn_material[" + std::to_string(ply) + "]",
                        position.non_pawn_material[ply], non_pawn_material);
    }
    return "";
}

// The piece sets and the centre sums are an index of the board that make and unmake keep, and the
// touched squares one of the touch counts; a stale one misleads generation, the attack test and
// the evaluation.
std::string check_square_sets(const Position& position) {
    const auto rebuilt = std::make_unique<Position>(position);  // large for the stack
    // The rebuild happens in the copy, so the checked position keeps its own values for the
    // comparison and is not repaired by being checked.
    refresh_square_sets(*rebuilt);
    if (!(rebuilt->piece_sets == position.piece_sets)) {
        return "the piece sets do not match the board";
    }
    // Only the entries of the current ply are compared, here and for the centre sums; those of
    // other plies are not examined.
    if (rebuilt->touched_squares[position.ply] != position.touched_squares[position.ply]) {
        return "the touched squares do not match the touch counts";
    }
    if (rebuilt->centre_sums[position.ply] != position.centre_sums[position.ply]) {
        return "the centre sums do not match the board";
    }
    return "";
}

}  // namespace

std::string check_state(const Position& position) {
    // The ply and the side come first because the later checks rely on them: the ply is an array
    // index, and the side is a factor of the expected balance.
    if (position.ply != 0 && position.ply != 1) {
        return describe("ply", position.ply, 0) + " or 1";
    }
    if (position.side_to_move != WHITE && position.side_to_move != BLACK) {
        return describe("side_to_move", position.side_to_move, WHITE) + " or -1";
    }
    // The order matters for the message: a bad piece code is reported as such before the kings,
    // the material and the sets, which are all worked out from the board, can fail because of it.
    for (const auto& check : {check_squares, check_kings, check_balances, check_square_sets}) {
        if (std::string fault = check(position); !fault.empty()) {
            return fault;
        }
    }
    return "";
}

}  // namespace torvex
