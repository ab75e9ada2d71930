/*
 * Checks how establish_position derives the rest of a game state from a board that is already in
 * place and a PositionSetup. Each test fills the state with leftovers, calls establish_position
 * and then looks at the fields it must overwrite and those it must leave alone. The en passant
 * cases serve twice: once for the target itself, and once by making and unmaking the moves that
 * follow from it.
 */
#include "board/position_setup.hpp"

#include <gtest/gtest.h>

#include "board/make_move.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

// A state whose board is the given FEN placement and whose other fields are left from an
// earlier game, so that establish_position has to set each of them.
GameState board_only(const char* fen) {
    GameState state = position_from_fen(fen);
    state.ply = 3;
    state.half_move_count = 17;
    state.white_king_square = SQUARE_A1;
    state.black_king_square = SQUARE_A8;
    state.touch_count.fill(5);
    state.has_castled[WHITE] = 1;
    state.print_to_printer = true;
    return state;
}

TEST(EstablishPosition, SetsKingsMaterialAndCounters) {
    GameState state = board_only("r3k3/8/8/8/8/8/PP6/4K1N1 w - - 0 1");
    const GameState before = state;
    PositionSetup setup;
    setup.side_to_move = BLACK;
    establish_position(state, setup);
    EXPECT_EQ(state.white_king_square, SQUARE_E1);
    EXPECT_EQ(state.black_king_square, SQUARE_E8);
    EXPECT_EQ(state.side_to_move, BLACK);
    // White has two pawns and a knight, 200 + 320 = 520, against a rook worth 500. Black is to
    // move, so the balance is -20.
    EXPECT_EQ(state.material_balance[0], -(520 - 500));
    // Adds both colours without pawns: 320 + 500 = 820.
    EXPECT_EQ(state.non_pawn_material[0], 820);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(state.half_move_count, 0);
    EXPECT_EQ(state.ep_target[0], 0);
    // Left as they were.
    EXPECT_EQ(state.has_castled, before.has_castled);
    EXPECT_TRUE(state.print_to_printer);
    EXPECT_EQ(state.board, before.board);
}

// A touch count of 0 means the right still stands and 1 means it is lost. A lost right marks the
// rook's corner alone; e1 and e8 stay at 0 even when all four rights are gone.
TEST(EstablishPosition, CastlingRightsAreTouchCountsOfTheHomeSquares) {
    struct RightsCase {
        bool white_king_side, white_queen_side, black_king_side, black_queen_side;
        int h1, a1, h8, a8;
    };
    const RightsCase cases[] = {
        {true, true, true, true, 0, 0, 0, 0},  {false, true, true, true, 1, 0, 0, 0},
        {true, false, true, true, 0, 1, 0, 0}, {true, true, false, true, 0, 0, 1, 0},
        {true, true, true, false, 0, 0, 0, 1}, {false, false, false, false, 1, 1, 1, 1},
    };
    for (const RightsCase& c : cases) {
        GameState state = board_only(START_FEN);
        PositionSetup setup;
        setup.white_king_side = c.white_king_side;
        setup.white_queen_side = c.white_queen_side;
        setup.black_king_side = c.black_king_side;
        setup.black_queen_side = c.black_queen_side;
        establish_position(state, setup);
        std::array<int, BOARD_SIZE> expected{};
        // Squares outside the range from FIRST_SQUARE to LAST_SQUARE keep the leftover 5. Inside
        // it even the side border squares become 1.
        expected.fill(5);
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
            expected[square] = 1;
        }
        expected[SQUARE_E1] = expected[SQUARE_E8] = 0;
        expected[SQUARE_H1] = c.h1;
        expected[SQUARE_A1] = c.a1;
        expected[SQUARE_H8] = c.h8;
        expected[SQUARE_A8] = c.a8;
        EXPECT_EQ(state.touch_count, expected);
    }
}

// The file runs from 1 to 8, with 0 for none, and the side to move picks the rank. White with file
// 5 gives e6 (75) and needs a black pawn on e5 (65); Black with file 4 gives d3 (44) and needs a
// white pawn on d4 (54).
struct EnPassantCase {
    const char* name;
    const char* fen;
    int side_to_move;
    int file;
    int expected_target;
};

// A target without the pawn that double-stepped past it is dropped.
const EnPassantCase EN_PASSANT_CASES[] = {
    {"black pawn beyond e6", "4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1", WHITE, 5, 75},
    {"no pawn beyond e6", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", WHITE, 5, 0},
    {"own pawn beyond e6", "4k3/8/8/3PP3/8/8/8/4K3 w - - 0 1", WHITE, 5, 0},
    {"e6 occupied", "4k3/8/4n3/3Pp3/8/8/8/4K3 w - - 0 1", WHITE, 5, 0},
    {"white pawn beyond d3", "4k3/8/8/8/3Pp3/8/8/4K3 b - - 0 1", BLACK, 4, 44},
    {"no pawn beyond d3", "4k3/8/8/8/4p3/8/8/4K3 b - - 0 1", BLACK, 4, 0},
    {"no file", "4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1", WHITE, 0, 0},
};

TEST(EstablishPosition, EnPassantTargetNeedsThePawnBeyondIt) {
    for (const EnPassantCase& c : EN_PASSANT_CASES) {
        GameState state = board_only(c.fen);
        PositionSetup setup;
        setup.side_to_move = c.side_to_move;
        setup.en_passant_file = c.file;
        establish_position(state, setup);
        EXPECT_EQ(state.ep_target[0], c.expected_target) << c.name;
    }
}

// The range also covers the side border squares, which are not EMPTY and so are counted. The
// result is good for comparing two boards, not as the number of pieces.
int piece_count(const Board& board) {
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        count += board[square] != EMPTY ? 1 : 0;
    }
    return count;
}

TEST(EstablishPosition, NoMoveMadeAndTakenBackCreatesOrRemovesAPiece) {
    for (const EnPassantCase& c : EN_PASSANT_CASES) {
        GameState state = board_only(c.fen);
        PositionSetup setup;
        setup.side_to_move = c.side_to_move;
        setup.en_passant_file = c.file;
        establish_position(state, setup);
        const Board board = state.board;
        generate_moves(state, 1);
        for (int index = state.ply_list_start[0]; index < state.ply_list_start[1]; ++index) {
            const MoveRecord move = state.move_list[index];
            make_move(state, index);
            // A record that claims a capture must take exactly one piece off the board. A target
            // with no pawn beyond it would break this, as the capture would find nothing to
            // remove.
            EXPECT_EQ(piece_count(state.board), piece_count(board) - (move.captured != 0 ? 1 : 0))
                << c.name << " " << coordinate_move_text(move);
            unmake_move(state, index);
            // Taking the move back must not put down a pawn that was never there.
            EXPECT_EQ(state.board, board) << c.name << " " << coordinate_move_text(move);
        }
    }
}

// With e1, a1 and h1 the board holds three white kings and no black one. The counts come from the
// board, since the king square variables were not changed along with it.
TEST(CountKings, CountsBothColours) {
    GameState state = position_from_fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    state.board[SQUARE_A1] = KING;
    state.board[SQUARE_H1] = KING;
    state.board[SQUARE_E8] = EMPTY;
    const KingCounts counts = count_kings(state);
    EXPECT_EQ(counts.white, 3);
    EXPECT_EQ(counts.black, 0);
}

}  // namespace
}  // namespace torvex::testing
