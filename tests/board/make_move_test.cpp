/*
 * Plays moves, checks every field they change and takes them back. Values such as the en-passant
 * target, the landing square and the material are kept per ply, so a make writes the entry of the
 * next ply and leaves the earlier ones alone. Board, king squares, touch counts and move count
 * exist once and must be restored by unmake_move, which restored_part compares. rebase_root then
 * turns the position after a move into the new ply 0. Squares are 10 * (rank + 1) + file, so e2 is
 * 35 and e4 is 55.
 */
#include "board/make_move.hpp"

#include <gtest/gtest.h>

#include "board/attack.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(MakeMove, DoubleStepSetsTheEnPassantTarget) {
    GameState state = new_game_state();
    const RestoredState before = restored_part(state);
    const int index = play(state, "e2e4");
    EXPECT_EQ(state.ply, 1);
    // The target is the square passed over, halfway between 35 and 55.
    EXPECT_EQ(state.ep_target[1], 45);
    EXPECT_EQ(state.landing_square[1], 55);
    EXPECT_EQ(state.material_balance[1], 0);
    // Both sides' pieces together, without pawns and kings: 2 * (2 * 320 + 2 * 325 + 2 * 500 +
    // 900) = 6380, in the values that the captures and promotions below bear out.
    EXPECT_EQ(state.non_pawn_material[1], 6380);
    // Both ends of the move are counted, the square left and the square reached.
    EXPECT_EQ(state.touch_count[35], 1);
    EXPECT_EQ(state.touch_count[55], 1);
    EXPECT_EQ(state.side_to_move, BLACK);
    EXPECT_EQ(state.half_move_count, 1);
    EXPECT_EQ(state.last_made_move, index);
    EXPECT_EQ(state.board[55], PAWN);
    EXPECT_EQ(state.board[35], EMPTY);
    unmake_move(state, index);
    EXPECT_EQ(restored_part(state), before);
    EXPECT_EQ(state.ep_target[0], 0);
    // The last move is not part of what unmake gives back: it still names the move just taken
    // back.
    EXPECT_EQ(state.last_made_move, index);
}

TEST(MakeMove, OnlyADoubleStepLeavesATarget) {
    GameState state = new_game_state();
    play(state, "g1f3");
    EXPECT_EQ(state.ep_target[1], 0);
    play(state, "e7e5");
    // The moves pile up without an unmake, so each writes one ply further. From e7 (85) to e5 (65)
    // the pawn passes 75; a 0 in the entry means no target.
    EXPECT_EQ(state.ep_target[2], 85 - 10);
    play(state, "e2e3");
    EXPECT_EQ(state.ep_target[3], 0);
}

TEST(MakeMove, EnPassantCaptureRemovesThePawnBeside) {
    GameState state = position_from_fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    const RestoredState before = restored_part(state);
    const int index = play(state, "e5d6");
    // The captured pawn's square, 64, differs from the landing square 74, so the record has to
    // carry it for the make and the unmake.
    EXPECT_EQ(state.move_list[index], (MoveRecord{65, 74, PAWN, 0, 0, 64, 100}));
    EXPECT_EQ(state.board[64], EMPTY);
    EXPECT_EQ(state.board[74], PAWN);
    // The balance is seen from the side to move, so its sign turns with each ply: white's gain of
    // 100 is black's loss.
    EXPECT_EQ(state.material_balance[1], -state.material_balance[0] - 100);
    EXPECT_EQ(state.ep_target[1], 0);
    unmake_move(state, index);
    EXPECT_EQ(state.board[64], -PAWN);
    EXPECT_EQ(state.board[74], EMPTY);
    EXPECT_EQ(restored_part(state), before);
}

TEST(MakeMove, CastlingMovesTheRookAndOnlyCountsTheKingSquares) {
    struct CastlingCase {
        const char* fen;
        const char* move;
        int rook_from, rook_to, king_to, side;
    };
    const CastlingCase cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", SQUARE_H1, SQUARE_F1, SQUARE_G1, WHITE},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", SQUARE_A1, SQUARE_D1, SQUARE_C1, WHITE},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", SQUARE_H8, SQUARE_F8, SQUARE_G8, BLACK},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", SQUARE_A8, SQUARE_D8, SQUARE_C8, BLACK},
    };
    for (const CastlingCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        const int king_from = c.side == WHITE ? SQUARE_E1 : SQUARE_E8;
        const RestoredState before = restored_part(state);
        const int index = play(state, c.move);
        // The side doubles as the sign of its pieces: white's codes are positive and black's
        // negative.
        EXPECT_EQ(state.board[c.king_to], c.side * KING) << c.move;
        EXPECT_EQ(state.board[c.rook_to], c.side * ROOK) << c.move;
        EXPECT_EQ(state.board[king_from], EMPTY) << c.move;
        EXPECT_EQ(state.board[c.rook_from], EMPTY) << c.move;
        EXPECT_EQ(state.has_castled[c.side], 1) << c.move;
        EXPECT_EQ(c.side == WHITE ? state.white_king_square : state.black_king_square, c.king_to)
            << c.move;
        // Built from the counts before the move: for e1g1 the squares 25 and 27 go up by one,
        // while the rook's 28 and 26 stay as they were.
        RestoredState expected_counts = before;
        expected_counts.touch_count[king_from] += 1;
        expected_counts.touch_count[c.king_to] += 1;
        EXPECT_EQ(state.touch_count, expected_counts.touch_count) << c.move;
        unmake_move(state, index);
        EXPECT_EQ(restored_part(state), before) << c.move;
    }
}

TEST(MakeMove, CapturesAndPromotionsUpdateTheBalances) {
    struct BalanceCase {
        const char* name;
        const char* fen;
        const char* move;
        int balance_change;  // material_balance[1] + material_balance[0]
        int non_pawn_change;
        int placed;  // code on the target square after the move
    };
    // The sum of the two balances is minus the mover's gain, because the second is seen from the
    // other side. For g7h8n white wins a rook (500) and a knight (320) and gives up the pawn
    // (100), a gain of 720, so the sum is -720. Material without pawns changes by 320 - 500 =
    // -180.
    const BalanceCase cases[] = {
        {"pawn takes knight", "4k3/p7/8/3n4/4P3/8/8/3NK3 w - - 0 1", "e4d5", -320, -320, PAWN},
        {"knight takes pawn", "4k3/8/8/3p4/8/4N3/8/4K3 w - - 0 1", "e3d5", -100, 0, KNIGHT},
        {"queen promotion", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", -800, 900, QUEEN},
        {"capture promoting to a knight", "4k2r/6P1/8/8/8/8/8/4K3 w - - 0 1", "g7h8n", -720, -180,
         KNIGHT},
        {"black captures promoting to a rook", "4k3/8/8/8/8/8/1p6/B3K3 b - - 0 1", "b2a1r", -725,
         175, -ROOK},
    };
    for (const BalanceCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        const RestoredState before = restored_part(state);
        const int index = find_move(state, c.move);
        ASSERT_NE(index, -1) << c.name;
        make_move(state, index);
        const int to = state.move_list[index].to;
        EXPECT_EQ(state.board[to], c.placed) << c.name;
        EXPECT_EQ(state.material_balance[1] + state.material_balance[0], c.balance_change)
            << c.name;
        EXPECT_EQ(state.non_pawn_material[1] - state.non_pawn_material[0], c.non_pawn_change)
            << c.name;
        unmake_move(state, index);
        EXPECT_EQ(restored_part(state), before) << c.name;
    }
}

// Walks every move sequence of a few plies and checks that each unmake gives back exactly what
// the make changed, for all kinds of move these positions hold.
void check_make_unmake(GameState& state, int depth) {
    // The moves of deeper plies are stored from this ply's end onwards, so the recursion leaves
    // the records between first and end in place.
    generate_moves(state, 1);
    const int first = state.ply_list_start[state.ply];
    const int end = state.ply_list_start[state.ply + 1];
    for (int index = first; index < end; ++index) {
        const RestoredState before = restored_part(state);
        // Kept apart from RestoredState because it is compared only up to the current ply; entries
        // beyond it are overwritten by the moves tried and need not come back.
        const std::array<int, PLY_STACK_SIZE> ep_before = state.ep_target;
        make_move(state, index);
        if (depth > 1) {
            check_make_unmake(state, depth - 1);
        }
        unmake_move(state, index);
        // A failed ASSERT ends only this call; the levels above it go on with their own moves.
        ASSERT_EQ(restored_part(state), before) << coordinate_move_text(state.move_list[index]);
        for (int p = 0; p <= state.ply; ++p) {
            ASSERT_EQ(state.ep_target[p], ep_before[p]);
        }
    }
}

TEST(MakeMove, UnmakeRestoresEverythingForEveryKindOfMove) {
    // Three plies are enough for the special moves: white can castle at once on either side in the
    // first position, g1h1 lets b2a1 capture and promote in the second, and a5a4, c7c5 leads to
    // b5c6 en passant in the third.
    for (const char* fen : {
             "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
             "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
         }) {
        GameState state = position_from_fen(fen);
        check_make_unmake(state, 3);
    }
}

TEST(RebaseRoot, MakesThePositionAfterTheRootMoveTheRoot) {
    GameState state = position_from_fen("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
    play(state, "e2e4");
    const Board board = state.board;
    const int landing = state.landing_square[1];
    rebase_root(state);
    EXPECT_EQ(state.ply, 0);
    // The entry of ply 1 has moved to ply 0; without it black could not answer en passant from the
    // new root.
    EXPECT_EQ(state.ep_target[0], 45);
    EXPECT_EQ(state.material_balance[0], state.material_balance[1]);
    EXPECT_EQ(state.non_pawn_material[0], state.non_pawn_material[1]);
    EXPECT_EQ(state.board, board);
    // The landing square of ply 1 stays where it is, and the count of moves goes on from 1.
    EXPECT_EQ(state.landing_square[1], landing);
    EXPECT_EQ(state.half_move_count, 1);
    generate_moves(state, 0);
    // With 0 as the argument the list holds the capture alone, although black's king and pawn also
    // have quiet moves. The pawn on d4 (54) takes on e3 (45) and removes the pawn on e4 (55),
    // which shows that the target survived the rebase.
    EXPECT_EQ(current_moves(state), (std::vector<MoveRecord>{{54, 45, PAWN, 0, 0, 55, 100}}));
}

TEST(RebaseRoot, DoesNothingAtTheRoot) {
    GameState state = new_game_state();
    // Marks in the entries of ply 1: a rebase that copied them down without looking at the ply
    // would carry both into the root and break the comparison.
    state.ep_target[1] = 45;
    state.material_balance[1] = 77;
    const GameState before = state;
    rebase_root(state);
    EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace torvex::testing
