/*
 * Turns short piece lists into complete boards at compile time, then loads one of them into a
 * position together with the state that must agree with it: king squares, touch counts and the
 * balances of ply 0. The pawn placement edits a board that is already set up. Both functions write
 * the board directly, so both end by rebuilding the square sets derived from it.
 */
#include "board/starting_positions.hpp"

#include <string_view>

#include "board/move_notation.hpp"
#include "board/piece_sets.hpp"

namespace torvex {

namespace {

constexpr void place_pieces(Board& board, std::string_view pieces, int side) {
    // An entry takes four characters with its blank but the last has no blank, hence the test for
    // three and the step of four: "Ra1 Nb1" has 7 characters and is read at 0 and 4.
    for (std::size_t i = 0; i + 3 <= pieces.size(); i += 4) {
        const int square = make_square(pieces[i + 1] - 'a' + 1, pieces[i + 2] - '0');
        board[square] = static_cast<int16_t>(side * kind_of_piece_letter(pieces[i]));
    }
}

// Builds a board from piece lists such as "Ra1 Nb1 Pa2": a letter, a file and a rank per piece.
constexpr Board board_from_lists(std::string_view white, std::string_view black) {
    Board board{};
    for (int square = 0; square < BOARD_SIZE; ++square) {
        board[square] = is_playing_square(square) ? EMPTY : OFF_BOARD;
    }
    place_pieces(board, white, WHITE);
    place_pieces(board, black, BLACK);
    return board;
}

}  // namespace

// The order is the numbering that position_number selects by, and 0 is the ordinary start. White
// is to move in each, since the setup sets that for all of them.
constexpr std::array<Board, STARTING_POSITION_COUNT> BUILT_IN_BOARDS{
    board_from_lists("Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2",
                     "Ra8 Nb8 Bc8 Qd8 Ke8 Bf8 Ng8 Rh8 Pa7 Pb7 Pc7 Pd7 Pe7 Pf7 Pg7 Ph7"),
    board_from_lists("Ra1 Nb1 Bc1 Qd1 Rf1 Kg1 Nf3 Ba4 Pa2 Pb2 Pc2 Pd2 Pf2 Pg2 Ph2 Pe4",
                     "Ra8 Bc8 Qd8 Ke8 Rh8 Be7 Nc6 Nf6 Pb7 Pc7 Pd7 Pf7 Pg7 Ph7 Pa6 Pe5"),
    board_from_lists("Ra1 Qd1 Ke1 Bf1 Ng1 Rh1 Nc3 Bg5 Pa2 Pb2 Pe2 Pf2 Pg2 Ph2 Pc4 Pd4",
                     "Ra8 Bc8 Qd8 Ke8 Bf8 Rh8 Nd7 Nf6 Pa7 Pb7 Pc7 Pf7 Pg7 Ph7 Pe6 Pd5"),
    board_from_lists("Ra1 Qd1 Ke1 Bf1 Ng1 Rh1 Nc3 Bg5 Pa2 Pb2 Pc2 Pf2 Pg2 Ph2 Pd4 Pe4",
                     "Ra8 Nb8 Bc8 Qd8 Ke8 Rh8 Be7 Nf6 Pa7 Pb7 Pc7 Pf7 Pg7 Ph7 Pe6 Pd5"),
    board_from_lists("Ra1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1 Nc3 Pa2 Pb2 Pd2 Pe2 Pf2 Pg2 Ph2 Pc4",
                     "Ra8 Bc8 Qd8 Ke8 Bf8 Ng8 Rh8 Nc6 Pa7 Pb7 Pc7 Pd7 Pf7 Pg7 Ph7 Pe5"),
    board_from_lists("Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1 Pa2 Pb2 Pe2 Pf2 Pg2 Ph2 Pc4 Pd4",
                     "Ra8 Nb8 Bc8 Qd8 Ke8 Bf8 Rh8 Nf6 Pa7 Pb7 Pc7 Pd7 Pe7 Pg7 Ph7 Pf5"),
    board_from_lists("Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Rh1 Nd4 Pa2 Pb2 Pc2 Pf2 Pg2 Ph2 Pe4",
                     "Ra8 Nb8 Bc8 Qd8 Ke8 Bf8 Rh8 Nf6 Pa7 Pb7 Pe7 Pf7 Pg7 Ph7 Pd6"),
};

const std::array<Board, STARTING_POSITION_COUNT> STARTING_BOARDS = BUILT_IN_BOARDS;

namespace {

constexpr int FULL_NON_PAWN_MATERIAL = 6380;
constexpr int WHITE_PAWN_HOME = 30;  // + file: rank 2
constexpr int BLACK_PAWN_HOME = 80;  // + file: rank 7

}  // namespace

void set_up_starting_position(Position& position, int position_number) {
    position.half_move_count = 0;
    position.board = STARTING_BOARDS[position_number];
    // The kings are searched for because they need not stand on e1 and e8: board 1 has the white
    // king on g1.
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (position.board[square] == KING) {
            position.white_king_square = square;
        } else if (position.board[square] == -KING) {
            position.black_king_square = square;
        }
    }
    position.has_castled = {};
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        position.touch_count[square] = 0;
    }
    position.ep_target[0] = 0;
    // These constants fit because each built-in board has all its non-pawn pieces and as many
    // white pawns as black (7 each on the last board, 8 on the others). A new board without that
    // property needs its own values here, or check_state reports a mismatch.
    position.non_pawn_material[0] = FULL_NON_PAWN_MATERIAL;
    position.material_balance[0] = 0;
    position.ply_list_start[0] = 0;
    position.ply = 0;
    position.side_to_move = WHITE;
    refresh_square_sets(position);
}

void place_shufflix_pawns(Position& position, const std::array<bool, 8>& advanced) {
    // Only the two home ranks are cleared, so the pawns must still stand there on entry; one
    // already on rank 3 or 6 would stay as an extra pawn on a file that is not advanced.
    for (int file = 1; file <= 8; ++file) {
        position.board[WHITE_PAWN_HOME + file] = EMPTY;
        position.board[BLACK_PAWN_HOME + file] = EMPTY;
    }
    for (int file = 1; file <= 8; ++file) {
        // Ranks lie ten squares apart: on an advanced file 5 the white pawn goes to 30 + 5 + 10 =
        // 45 and the black one to 80 + 5 - 10 = 75.
        const int step = advanced[file - 1] ? 10 : 0;
        position.board[WHITE_PAWN_HOME + file + step] = PAWN;
        position.board[BLACK_PAWN_HOME + file - step] = -PAWN;
    }
    refresh_square_sets(position);
}

}  // namespace torvex
