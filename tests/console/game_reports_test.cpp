/*
 * Checks the commands that report on a running game or take a move back: the take-back, the move
 * list and the assessment. They share one state, and what matters is how each leaves its ply. A
 * move played from the root raises the ply to 1 and can be taken back once; rebasing makes the
 * current position the new root at ply 0, after which nothing is left to take back. Playing a
 * further move and asking for an assessment both rebase, while listing moves does not. Text is
 * compared through the console transcript, the board through the screen rows.
 */
#include "console/game_reports.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "console/move_entry.hpp"
#include "engine/evaluation.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;
using testing::ScriptedConsole;
using testing::START_FEN;

constexpr const char* NOT_POSSIBLE = " Unfortunately not possible.\n";

class GameReports : public ::testing::Test {
  protected:
    GameState state = position_from_fen(START_FEN);
    ScriptedConsole scripted;
    Console& console = scripted.console();
    GameRecord record{scripted.console()};

    void play(const char* move) { ASSERT_EQ(try_player_move(state, console, record, move), 1); }
    // What the next command prints, on a cleared screen as the command loop leaves it.
    std::string output_of(void (*command)(GameState&, Console&, GameRecord&)) {
        console.clear_screen();
        const std::size_t start = scripted.transcript().size();
        command(state, console, record);
        return scripted.transcript().substr(start);
    }
    // Row 1 is left out because a one-line message on a cleared screen stands there; text from row
    // 2 down means that a board was drawn.
    bool board_drawn() const {
        for (int row = 2; row <= 25; ++row) {
            if (!scripted.row(row).empty()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GameReports, TakeBackRefusedWithNothingToTakeBack) {
    EXPECT_EQ(output_of(take_back), NOT_POSSIBLE);
    EXPECT_FALSE(board_drawn());

    play("E2E4");
    // The assessment rebases the root, so the move just played can no longer be taken back.
    assessment_report(state, console);
    EXPECT_EQ(output_of(take_back), NOT_POSSIBLE);
}

TEST_F(GameReports, TakeBackUndoesTheLastMoveOnceAndDrawsTheBoard) {
    const GameState start = state;
    play("E2E4");
    output_of(take_back);
    EXPECT_TRUE(board_drawn());
    EXPECT_EQ(state.board, start.board);
    EXPECT_EQ(state.side_to_move, WHITE);
    EXPECT_EQ(state.half_move_count, 0);
    EXPECT_EQ(state.touch_count, start.touch_count);
    EXPECT_EQ(state.ply, 0);
    // Only one move is kept for undoing; at ply 0 a second request is refused.
    EXPECT_EQ(output_of(take_back), NOT_POSSIBLE);
}

TEST_F(GameReports, RefusedMoveRebasesSoNothingCanBeTakenBack) {
    state = position_from_fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    play("A1A7");
    // The rook on a7 covers e7, so the king move is made, found illegal and undone. The rebasing
    // done before it stays, which is why Ra1-a7 remains on the board.
    EXPECT_EQ(try_player_move(state, console, record, "E8E7"), 0);
    EXPECT_EQ(output_of(take_back), NOT_POSSIBLE);
    EXPECT_EQ(state.board[81], ROOK);
}

TEST_F(GameReports, TakeBackAfterMoveNotFoundOrListingStillUndoesTheMove) {
    play("E2E4");
    play("E7E5");
    const GameState after_two = state;
    // No rook move a1-a5 exists here, so entry stops before rebasing and e7-e5 can still be
    // undone. Squares count ten per rank from a1 = 21: e7 is 85, e5 is 65, e4 is 55.
    EXPECT_EQ(try_player_move(state, console, record, "A1A5"), 0);
    list_moves(state, console);
    output_of(take_back);
    EXPECT_EQ(state.side_to_move, BLACK);
    EXPECT_EQ(state.board[85], -PAWN);
    EXPECT_EQ(state.board[65], EMPTY);
    EXPECT_EQ(state.board[55], PAWN);
    EXPECT_EQ(state.half_move_count, 1);
    EXPECT_NE(state.board, after_two.board);
}

// Splits at line ends and keeps empty lines: "a\n\n" gives "a" and "". Text after the last line
// end is not returned but fails the check below.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "output does not end with a line end";
    return lines;
}

TEST_F(GameReports, ListsTheStartingMovesNineToALine) {
    list_moves(state, console);
    const std::vector<std::string> expected{
        " 20 pseudo legal moves:",
        "Nb1-a3  Nb1-c3  Ng1-f3  Ng1-h3  Pa2-a3  Pa2-a4  Pb2-b3  Pb2-b4  Pc2-c3  ",
        "Pc2-c4  Pd2-d3  Pd2-d4  Pe2-e3  Pe2-e4  Pf2-f3  Pf2-f4  Pg2-g3  Pg2-g4  ",
        "Ph2-h3  Ph2-h4  "};
    EXPECT_EQ(lines_of(scripted.transcript()), expected);
}

TEST_F(GameReports, ListOfEighteenEndsWithAnEmptyLine) {
    // 14 rook moves, 1 pawn move and 3 king moves make 18, two full lines of nine. The break after
    // the ninth entry and the closing line end together leave an empty last line.
    state = position_from_fen("8/5k2/8/8/3R4/7P/8/K7 w - - 0 1");
    list_moves(state, console);
    const std::vector<std::string> lines = lines_of(scripted.transcript());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " 18 pseudo legal moves:");
    EXPECT_EQ(lines[1].size(), 9u * 8u);
    EXPECT_EQ(lines[2].size(), 9u * 8u);
    EXPECT_EQ(lines[3], "");
}

TEST_F(GameReports, ListAfterAMoveIsTheOpponentsAndKeepsThePly) {
    play("E2E4");
    list_moves(state, console);
    EXPECT_EQ(state.ply, 1);
    EXPECT_EQ(lines_of(scripted.transcript())[1], " 20 pseudo legal moves:");
}

TEST_F(GameReports, NoListWhenTheEnemyKingCanBeCaptured) {
    state = position_from_fen("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
    list_moves(state, console);
    EXPECT_EQ(scripted.transcript(), " The king cannot be captured\n");
}

// Mirrors how the console prints numbers: a minus or a blank in front and a blank behind, so 32000
// becomes " 32000 " and -15 becomes "-15 ".
std::string console_number(int value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

TEST_F(GameReports, AssessmentPrintsTheEvaluationAtTheRoot) {
    play("E2E4");
    GameState copy = state;
    // The report evaluates at the root, so the copy is rebased before evaluate() is called on it.
    // The state itself stays at ply 1 for the command to rebase.
    rebase_root(copy);
    const std::string expected = " Assessment= " + console_number(evaluate(copy)) + "\n";
    EXPECT_EQ(output_of([](GameState& s, Console& c, GameRecord&) { assessment_report(s, c); }),
              expected);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(output_of([](GameState& s, Console& c, GameRecord&) { assessment_report(s, c); }),
              expected);
}

TEST_F(GameReports, AssessmentOfAKingCaptureIsTheMateValue) {
    state = position_from_fen("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
    assessment_report(state, console);
    EXPECT_EQ(scripted.transcript(), " Assessment=  32000 \n");
}

}  // namespace
}  // namespace torvex
