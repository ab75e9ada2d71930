// The state check: each rule gives the first square or value that breaks it.
#include "board/state_check.hpp"

#include <memory>

#include "board/piece_sets.hpp"
#include "board/position_setup.hpp"

namespace torvex {

namespace {

// The sentence ends with the expected value, so a caller can append an alternative: a ply of 3
// gives "ply is 3, expected 0", and check_state adds " or 1".
std::string describe(const std::string& what, long found, long expected) {
    return what + " is " + std::to_string(found) + ", expected " + std::to_string(expected);
}

// The range test must come first: a king square outside the board then counts as a mismatch
// instead of being used as an index.
bool holds(const Position& state, int square, int code) {
    return square >= 0 && square < BOARD_SIZE && state.board[square] == code;
}

// Walks the whole array, border included, and stops at the lowest faulty square. The sign of a
// code is its colour, so the valid range runs from -KING to KING.
std::string check_squares(const Position& state) {
    for (int square = 0; square < BOARD_SIZE; ++square) {
        const int code = state.board[square];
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

// The counts come before the stored squares: once each side has exactly one king, a stored square
// that holds the right code can only be that king's square.
std::string check_kings(const Position& state) {
    const KingCounts kings = count_kings(state);
    if (kings.white != 1) {
        return describe("the number of white kings", kings.white, 1);
    }
    if (kings.black != 1) {
        return describe("the number of black kings", kings.black, 1);
    }
    if (!holds(state, state.white_king_square, KING)) {
        return "white_king_square " + std::to_string(state.white_king_square) +
               " does not hold the white king";
    }
    if (!holds(state, state.black_king_square, -KING)) {
        return "black_king_square " + std::to_string(state.black_king_square) +
               " does not hold the black king";
    }
    return "";
}

std::string check_balances(const Position& state) {
    const BoardMaterial material = board_material(state.board);
    const int non_pawn_material = material.non_pawn;
    const int ply = state.ply;
    // The stored balance is seen from the side to move. With white 100 ahead and black to move
    // (-1), the expected entry is -100.
    const int material_balance = state.side_to_move * material.white_minus_black;
    if (state.material_balance[ply] != material_balance) {
        return describe("material_balance[" + std::to_string(ply) + "]",
                        state.material_balance[ply], material_balance);
    }
    if (state.non_pawn_material[ply] != non_pawn_material) {
        return describe("non_pawn_material[" + std::to_string(ply) + "]",
                        state.non_pawn_material[ply], non_pawn_material);
    }
    return "";
}

// The piece sets and the centre sums are an index of the board that make and unmake keep, and the
// touched squares one of the touch counts; a stale one misleads generation, the attack test and
// the evaluation.
std::string check_square_sets(const Position& state) {
    // The refresh overwrites the sets it is given, so it works on a copy and the checked state
    // stays untouched.
    const auto rebuilt = std::make_unique<Position>(state);  // large for the stack
    refresh_square_sets(*rebuilt);
    if (!(rebuilt->piece_sets == state.piece_sets)) {
        return "the piece sets do not match the board";
    }
    if (rebuilt->touched_squares[state.ply] != state.touched_squares[state.ply]) {
        return "the touched squares do not match the touch counts";
    }
    if (rebuilt->centre_sums[state.ply] != state.centre_sums[state.ply]) {
        return "the centre sums do not match the board";
    }
    return "";
}

}  // namespace

// The ply and the side to move are checked first because later rules use the ply as an index and
// the side as a factor.
std::string check_state(const Position& state) {
    if (state.ply != 0 && state.ply != 1) {
        return describe("ply", state.ply, 0) + " or 1";
    }
    if (state.side_to_move != WHITE && state.side_to_move != BLACK) {
        return describe("side_to_move", state.side_to_move, WHITE) + " or -1";
    }
    // The order matters: the kings and material are counted only on a board whose codes have
    // passed check_squares. An empty string means that a rule holds, and the first other answer
    // ends the check.
    for (const auto& check : {check_squares, check_kings, check_balances, check_square_sets}) {
        if (std::string fault = check(state); !fault.empty()) {
            return fault;
        }
    }
    return "";
}

}  // namespace torvex
