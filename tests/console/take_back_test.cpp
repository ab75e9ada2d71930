/*
 * Checks when a move can be taken back and what is then restored. A report, or a refused move that
 * rebases the game, gives up that possibility; a move that is not found and a listing of moves do
 * not. Each test plays through the fixture's state and record and then reads the printed text or
 * the board.
 */
#include "console/take_back.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/position_reports.hpp"
#include "support/console_game.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;

constexpr const char* NOT_POSSIBLE = " Unfortunately not possible.\n";

class TakeBack : public testing::ConsoleGame {
  protected:
    std::string take_back_output() {
        return output_of([&] { take_back(state, console, record); });
    }
    bool board_drawn() const {
        // Row 1 is left out, so text there does not count as a board.
        for (int row = 2; row <= 25; ++row) {
            if (!scripted.row(row).empty()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TakeBack, TakeBackRefusedWithNothingToTakeBack) {
    EXPECT_EQ(take_back_output(), NOT_POSSIBLE);
    EXPECT_FALSE(board_drawn());

    play("E2E4");
    // The report alone makes the move just played final.
    assessment_report(state, console);
    EXPECT_EQ(take_back_output(), NOT_POSSIBLE);
}

TEST_F(TakeBack, TakeBackUndoesTheLastMoveOnceAndDrawsTheBoard) {
    // A full copy, so that the touch counts can be compared as well as the pieces.
    const GameState start = state;
    play("E2E4");
    take_back_output();
    EXPECT_TRUE(board_drawn());
    EXPECT_EQ(state.board, start.board);
    EXPECT_EQ(state.side_to_move, WHITE);
    EXPECT_EQ(state.half_move_count, 0);
    EXPECT_EQ(state.touch_count, start.touch_count);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(take_back_output(), NOT_POSSIBLE);
}

TEST_F(TakeBack, RefusedMoveRebasesSoNothingCanBeTakenBack) {
    state = position_from_fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    play("A1A7");
    // The king would step onto the seventh rank, which the rook on a7 (square 81) attacks.
    EXPECT_FALSE(try_player_move(state, console, record, "E8E7").played);
    EXPECT_EQ(take_back_output(), NOT_POSSIBLE);
    EXPECT_EQ(state.board[81], ROOK);
}

TEST_F(TakeBack, TakeBackAfterMoveNotFoundOrListingStillUndoesTheMove) {
    play("E2E4");
    play("E7E5");
    const GameState after_two = state;
    // The pawn on a2 blocks this rook move.
    EXPECT_FALSE(try_player_move(state, console, record, "A1A5").played);
    list_moves(state, console);
    take_back_output();
    EXPECT_EQ(state.side_to_move, BLACK);
    // Only e7-e5 is undone: the black pawn is back on 85 and white's stays on 55.
    EXPECT_EQ(state.board[85], -PAWN);
    EXPECT_EQ(state.board[65], EMPTY);
    EXPECT_EQ(state.board[55], PAWN);
    EXPECT_EQ(state.half_move_count, 1);
    EXPECT_NE(state.board, after_two.board);
}

}  // namespace
}  // namespace torvex
