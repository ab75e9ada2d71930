/*
 * Drives the dialogue that sets up a position by hand and checks the board, the state and the
 * record it leaves. A test queues its answers, edit_position reads them in a fixed order (clear
 * the board, white's pieces, black's pieces, side to move, then the optional en passant and
 * castling questions), and the test looks at the state, the prompts and the transcript. An empty
 * line ends a list of pieces. The state, the scripted console and the record come from the
 * ConsoleGame fixture and are shared by the helpers and the tests.
 */
#include "console/position_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/starting_positions.hpp"
#include "console/move_entry.hpp"
#include "support/console_game.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;
using testing::TemporaryDirectory;

constexpr const char* BAD_INPUT = " Bad Input Entered \n";
constexpr const char* KING_COUNT = "Illegal position, each side must have exactly one king\n";
// What the record prints for the starting position. Each side's king comes first, then its other
// men in the order of their board indexes, so black's pawns on rank 7 stand before its pieces on
// rank 8.
constexpr const char* STANDARD_LISTING =
    "(wKe1,Ra1,Nb1,Bc1,Qd1,Bf1,Ng1,Rh1,Pa2,Pb2,Pc2,Pd2,Pe2,Pf2,Pg2,Ph2; "
    "sKe8,Pa7,Pb7,Pc7,Pd7,Pe7,Pf7,Pg7,Ph7,Ra8,Nb8,Bc8,Qd8,Bf8,Ng8,Rh8)";

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class PositionEditor : public testing::ConsoleGame {
  protected:
    // All answers are queued before the dialogue starts, so the list must reach the last question:
    // when the lines run out, the read throws InputEnded.
    void edit(std::initializer_list<const char*> answers) {
        for (const char* answer : answers) {
            scripted.add_line(answer);
        }
        edit_position(state, console, record);
    }
    long prompts_shown(const std::string& prompt) const {
        return std::count(scripted.prompts().begin(), scripted.prompts().end(), prompt);
    }
    // The indexes between two ranks are border cells, such as 29 after h1, so OFF_BOARD has to be
    // left out as well as EMPTY.
    int pieces_on_board() const {
        int count = 0;
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
            const int code = state.board[square];
            count += code != EMPTY && code != OFF_BOARD ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PositionEditor, WholeDialogueShowsItsPrompts) {
    edit({"y", "Ke1", "", "ke8", "", "w", "y", "", "", "", "", ""});
    const std::vector<std::string> expected{" Clear board? (Y/N) ",
                                            "? ",
                                            "? ",
                                            "? ",
                                            "? ",
                                            " Whose move (W/B): ? ",
                                            " Change the status (Y/N): ? ",
                                            " En passant column: ? ",
                                            " Black 0-0 legal (Y/N)  : ? ",
                                            " Black 0-0-0 legal (Y/N): ? ",
                                            " White 0-0 legal (Y/N)    : ? ",
                                            " White 0-0-0 legal (Y/N)  : ? "};
    EXPECT_EQ(scripted.prompts(), expected);
    EXPECT_NE(scripted.transcript().find(" White:\n"), std::string::npos);
    EXPECT_NE(scripted.transcript().find(" Black:\n"), std::string::npos);
    EXPECT_EQ(pieces_on_board(), 2);
    EXPECT_EQ(state.white_king_square, SQUARE_E1);
    EXPECT_EQ(state.black_king_square, SQUARE_E8);
    // Clearing the board must leave the border around the 64 squares as it was.
    EXPECT_EQ(state.board[0], OFF_BOARD);
    EXPECT_EQ(state.board[29], OFF_BOARD);
}

TEST_F(PositionEditor, OnlyTheWholeAnswerYClearsTheBoard) {
    edit({"yes", "", "", "w", "n"});
    EXPECT_EQ(state.board, STARTING_BOARDS[0]);
    EXPECT_EQ(state.material_balance[0], 0);
    EXPECT_EQ(state.non_pawn_material[0], 6380);
}

// Nine of white's lines and black's pa1 are refused, ten in all, and the list goes on after each.
// Ke1xyz is accepted, since what follows the square is ignored.
TEST_F(PositionEditor, PlacementLines) {
    // A pawn never stands on a back rank, the corners included.
    edit({"y",   "Ke1xyz", "Pe1", "Pa8", "Ph1", "Ph8", "Xe4", "K9", "Ki1", "K", "Qe",
          "Pe2", "Nd5",    "",    "ke8", "pe7", "qd5", "pa1", "",   "w",   "n"});
    EXPECT_EQ(state.board[SQUARE_E1], KING);
    EXPECT_EQ(state.board[35], PAWN);
    EXPECT_EQ(state.board[85], -PAWN);
    EXPECT_EQ(state.board[64], -QUEEN);  // replaced the white knight
    EXPECT_EQ(pieces_on_board(), 5);
    EXPECT_EQ(occurrences(scripted.transcript(), BAD_INPUT), 10);
    // White's pawn counts 100, black's pawn and queen count against it, giving -900. The sum of
    // pieces other than pawns takes the same black queen as plus 900, and the kings add nothing to
    // either figure.
    EXPECT_EQ(state.material_balance[0], 100 - 100 - 900);
    EXPECT_EQ(state.non_pawn_material[0], 900);
}

TEST_F(PositionEditor, LowerCaseLineGoesToTheListBeingRead) {
    edit({"y", "ke1", "", "Ke8", "", "b", "n"});
    EXPECT_EQ(state.board[SQUARE_E1], KING);
    EXPECT_EQ(state.board[SQUARE_E8], -KING);
    EXPECT_EQ(state.side_to_move, BLACK);
}

TEST_F(PositionEditor, DotEmptiesASquare) {
    // Both dots are typed in white's list, yet .d7 removes a black pawn: a dot works on a man of
    // either colour.
    edit({"n", ".e2", ".d7", "", "", "w", "n"});
    EXPECT_EQ(state.board[35], EMPTY);
    EXPECT_EQ(state.board[84], EMPTY);
    EXPECT_EQ(pieces_on_board(), 30);
}

TEST_F(PositionEditor, WrongKingCountRestartsWithThePiecesKept) {
    // Kd1 replaces the queen, so 32 men become 31 once .d1 has taken the extra king off. The kings
    // are counted after both lists and before the side question, so a wrong count leads straight
    // back to the question about clearing the board, where "n" keeps what was placed so far.
    edit({"n", "Kd1", "", "",         // two white kings
          "n", ".d1", "", ".e8", "",  // no black king
          "n", "", "Ke8", "", "w", "n"});
    EXPECT_EQ(occurrences(scripted.transcript(), KING_COUNT), 2);
    EXPECT_EQ(prompts_shown(" Clear board? (Y/N) "), 3);
    EXPECT_EQ(state.board[SQUARE_D1], EMPTY);
    EXPECT_EQ(state.board[SQUARE_E8], -KING);
    EXPECT_EQ(pieces_on_board(), 31);
}

TEST_F(PositionEditor, SideQuestionRepeatsUntilWOrB) {
    // The answer must be the single letter: "white" is refused like "x" and the empty line, which
    // makes four prompts with the final b.
    edit({"n", "", "", "x", "", "white", "b", "n"});
    EXPECT_EQ(prompts_shown(" Whose move (W/B): ? "), 4);
    EXPECT_EQ(state.side_to_move, BLACK);
}

TEST_F(PositionEditor, AllCastlingOpenUnlessDenied) {
    // A touch count of 0 on the king's and the rook's squares means that castling is still open.
    // The old count of 3 must not survive the edit, while a square without a part in castling,
    // such as b1, gets 1.
    state.touch_count[SQUARE_E1] = 3;
    edit({"n", "", "", "w", "n"});
    for (const int square : {SQUARE_E1, SQUARE_A1, SQUARE_H1, SQUARE_E8, SQUARE_A8, SQUARE_H8}) {
        EXPECT_EQ(state.touch_count[square], 0) << square;
    }
    EXPECT_EQ(state.touch_count[SQUARE_B1], 1);
}

TEST_F(PositionEditor, DenyingOnlyWhiteKingSide) {
    // The castling answers come in the order black 0-0, black 0-0-0, white 0-0, white 0-0-0, so
    // the "n" marks the rook on h1. The king's own count stays 0, or the queen side would be lost
    // too.
    edit({"n", "", "", "w", "y", "", "y", "y", "n", "y"});
    EXPECT_EQ(state.touch_count[SQUARE_H1], 1);
    EXPECT_EQ(state.touch_count[SQUARE_A1], 0);
    EXPECT_EQ(state.touch_count[SQUARE_A8], 0);
    EXPECT_EQ(state.touch_count[SQUARE_H8], 0);
    EXPECT_EQ(state.touch_count[SQUARE_E1], 0);
}

struct EnPassantCase {
    const char* answer;
    int target;
};

class EnPassantColumn : public PositionEditor,
                        public ::testing::WithParamInterface<EnPassantCase> {};

TEST_P(EnPassantColumn, FirstCharacterNamesTheFile) {
    // With the black pawn on e5 and white to move, the target is the square behind the pawn: e is
    // the fifth file, so e6 has index 20 + 50 + 5 = 75. An answer that names no file gives 0, and
    // the question is not repeated.
    state = position_from_fen("4k3/8/8/4p3/8/8/8/4K3 w - - 0 1");
    edit({"n", "", "", "w", "y", GetParam().answer, "", "", "", ""});
    EXPECT_EQ(state.ep_target[0], GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Answers, EnPassantColumn,
                         ::testing::Values(EnPassantCase{"e", 75}, EnPassantCase{"e5", 75},
                                           EnPassantCase{"x", 0}, EnPassantCase{"", 0}));

TEST_F(PositionEditor, EditedPositionStartsTheRecordAtMoveOne) {
    // Leftovers of an earlier game are set first, so that the checks below show the edit resetting
    // them.
    state.print_to_printer = true;
    state.record_line_open = true;
    state.half_move_count = 9;
    state.game_finished = true;
    state.mate_announced = true;
    edit({"n", "", "", "b", "n"});
    EXPECT_EQ(scripted.printer_text(), std::string("\r\n") + STANDARD_LISTING + "\r\n");
    EXPECT_FALSE(state.record_line_open);
    EXPECT_EQ(state.half_move_count, 0);
    EXPECT_FALSE(state.game_finished);
    EXPECT_FALSE(state.mate_announced);

    // Black moves first, so move 1 is printed with "..." in white's place, and E2E4 opens move 2.
    ASSERT_TRUE(try_player_move(state, console, record, "E7E5").played);
    ASSERT_TRUE(try_player_move(state, console, record, "E2E4").played);
    EXPECT_EQ(scripted.printer_text(), std::string("\r\n") + STANDARD_LISTING +
                                           "\r\n  1.    ... \t    e7-e5\r\n  2.    e2-e4\t");
}

TEST_F(PositionEditor, ClosesTheGameFileAndWritesNothingThere) {
    TemporaryDirectory directory;
    ASSERT_TRUE(record.open_file_output(state));
    edit({"n", "", "", "w", "n"});
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(console.file_open(GAME_FILE_CHANNEL));
    EXPECT_EQ(directory.read_file(GAME_FILE_NAME), "");
}

TEST_F(PositionEditor, EndOfInputInsideTheDialogueEndsIt) {
    scripted.add_line("y");
    scripted.add_line("Ke1");
    // The input ends inside white's list. The exception must leave the dialogue, which would
    // otherwise wait for the empty line that closes the list.
    EXPECT_THROW(edit_position(state, console, record), InputEnded);
}

}  // namespace
}  // namespace torvex
