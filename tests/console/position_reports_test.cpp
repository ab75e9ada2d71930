/*
 * Compares the move list and the assessment printed on the console with exact text. Both reports
 * start from the current state, also right after a move, but they treat it differently: the list
 * leaves the ply as it was, while the assessment moves the root to the present position. Both have
 * a special answer for a position in which the enemy king could be captured.
 */
#include "console/position_reports.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "engine/evaluation.hpp"
#include "support/console_game.hpp"
#include "support/text_lines.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;

class PositionReports : public testing::ConsoleGame {
  protected:
    std::string assessment_output() {
        return output_of([&] { assessment_report(state, console); });
    }
};

// Every line of the output ends with a line end.
std::vector<std::string> ended_lines_of(const std::string& text) {
    // Splitting into lines would hide a missing last line end, so it is checked first; the check
    // does not stop the test.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "output does not end with a line end";
    return testing::lines_of(text);
}

TEST_F(PositionReports, ListsTheStartingMovesNineToALine) {
    list_moves(state, console);
    const std::vector<std::string> expected{
        " 20 pseudo legal moves:",
        "Nb1-a3  Nb1-c3  Ng1-f3  Ng1-h3  Pa2-a3  Pa2-a4  Pb2-b3  Pb2-b4  Pc2-c3  ",
        "Pc2-c4  Pd2-d3  Pd2-d4  Pe2-e3  Pe2-e4  Pf2-f3  Pf2-f4  Pg2-g3  Pg2-g4  ",
        "Ph2-h3  Ph2-h4  "};
    EXPECT_EQ(ended_lines_of(scripted.transcript()), expected);
}

// The rook has 14 moves, the king 3 and the pawn 1. Eighteen fills two rows of nine exactly, at
// eight characters a move, so the line end that closes the list leaves an empty line.
TEST_F(PositionReports, ListOfEighteenEndsWithAnEmptyLine) {
    state = position_from_fen("8/5k2/8/8/3R4/7P/8/K7 w - - 0 1");
    list_moves(state, console);
    const std::vector<std::string> lines = ended_lines_of(scripted.transcript());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " 18 pseudo legal moves:");
    EXPECT_EQ(lines[1].size(), 9u * 8u);
    EXPECT_EQ(lines[2].size(), 9u * 8u);
    EXPECT_EQ(lines[3], "");
}

// White would have 30 moves here if it were to move again, so the count of 20 shows that the list
// is Black's.
TEST_F(PositionReports, ListAfterAMoveIsTheOpponentsAndKeepsThePly) {
    play("E2E4");
    list_moves(state, console);
    EXPECT_EQ(state.ply, 1);
    EXPECT_EQ(ended_lines_of(scripted.transcript())[1], " 20 pseudo legal moves:");
}

// The rook on e1 already attacks e8 with White to move, so the message takes the place of the
// list.
TEST_F(PositionReports, NoListWhenTheEnemyKingCanBeCaptured) {
    state = position_from_fen("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
    list_moves(state, console);
    EXPECT_EQ(scripted.transcript(), " The king cannot be captured\n");
}

// A number takes a sign column and a blank after it: 35 becomes " 35 " and -35 becomes "-35 ".
std::string console_number(int value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

TEST_F(PositionReports, AssessmentPrintsTheEvaluationAtTheRoot) {
    play("E2E4");
    // The expected value is worked out on a copy, so the state still stands at ply 1 when the
    // report is called. The report brings it to ply 0, and a second call from there has to print
    // the same.
    GameState copy = state;
    rebase_root(copy);
    const std::string expected = " Assessment= " + console_number(evaluate(copy)) + "\n";
    EXPECT_EQ(assessment_output(), expected);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(assessment_output(), expected);
}

TEST_F(PositionReports, AssessmentOfAKingCaptureIsTheMateValue) {
    state = position_from_fen("4k3/8/8/8/8/8/8/4RK2 w - - 0 1");
    assessment_report(state, console);
    EXPECT_EQ(scripted.transcript(), " Assessment=  32000 \n");
}

}  // namespace
}  // namespace torvex
