/*
 * Draws positions with draw_board on a scripted console and compares the resulting screen rows
 * with pictures kept as string literals. The pictures use readable box characters, which cp437
 * turns into the single bytes that the screen holds, and expect_rows_from_2 lines the first
 * picture string up with screen row 2. The tests cover the small and the big drawing, both
 * orientations, a board without pieces, and a screen already full of text. They also check where
 * the cursor rests, because callers go on writing from there.
 */
#include "console/board_display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::ScriptedConsole;

// The pictures below are written with the characters the code page 437 bytes look like.
std::string cp437(std::string picture) {
    // In UTF-8 each shown character takes three bytes, so a picture must be converted before its
    // columns can be compared with the screen, where a character is one byte.
    const std::vector<std::pair<std::string, char>> characters{
        {"░", '\xB0'}, {"┐", '\xBF'}, {"┌", '\xDA'}, {"│", '\xB3'}, {"┼", '\xC5'},
        {"█", '\xDB'}, {"∙", '\xF9'}, {"◄", '\x11'}, {"►", '\x10'}};
    for (const auto& [shown, byte] : characters) {
        // Searching again from the start still ends: the shown characters all begin with the UTF-8
        // byte E2, which is not among the replacement bytes, so a replacement cannot create a new
        // match.
        for (auto at = picture.find(shown); at != std::string::npos; at = picture.find(shown)) {
            picture.replace(at, shown.size(), 1, byte);
        }
    }
    return picture;
}

// Rows 2 onward of the screen, trailing blanks removed.
void expect_rows_from_2(const ScriptedConsole& scripted, const std::vector<std::string>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        EXPECT_EQ(scripted.row(row), cp437(rows[i])) << "row " << row;
    }
}

// A '*' marks a white piece, a '.' a black one, and two dots an empty square. The ten strings
// cover rows 2 to 11; the empty last one requires the row below the file letters to be blank.
const std::vector<std::string> SMALL_START{
    " 8   .R .N .B .Q .K .B .N .R", " 7   .P .P .P .P .P .P .P .P",
    " 6   .. .. .. .. .. .. .. ..", " 5   .. .. .. .. .. .. .. ..",
    " 4   .. .. .. .. .. .. .. ..", " 3   .. .. .. .. .. .. .. ..",
    " 2   *P *P *P *P *P *P *P *P", " 1   *R *N *B *Q *K *B *N *R",
    "      a  b  c  d  e  f  g  h", ""};

// Each square is five columns wide and two rows high, and light squares are shaded. The ranks fill
// rows 2 to 17 and the file letters stand on row 19, between two blank rows. Strings that end in a
// dark empty square are short because the screen rows are compared without trailing blanks.
const std::vector<std::string> BIG_START{" 8  ░┐R┌░ <N> ░/B\\░ │Q│ ░│┼│░ /B\\ ░<N>░ ┐R┌",
                                         "    ░│∙│░ │∙│ ░│∙│░ │∙│ ░│∙│░ │∙│ ░│∙│░ │∙│",
                                         " 7       ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "     │^│ ░│^│░ │^│ ░│^│░ │^│ ░│^│░ │^│ ░│^│░",
                                         " 6  ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "    ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         " 5       ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "         ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         " 4  ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "    ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         " 3       ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "         ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         " 2  ░░░░░     ░░░░░     ░░░░░     ░░░░░",
                                         "    ░│█│░ │█│ ░│█│░ │█│ ░│█│░ │█│ ░│█│░ │█│",
                                         " 1   ┐R┌ ░◄N►░ /B\\ ░│Q│░ │┼│ ░/B\\░ ◄N► ░┐R┌░",
                                         "     │█│ ░│█│░ │█│ ░│█│░ │█│ ░│█│░ │█│ ░│█│░",
                                         "",
                                         "      a    b    c    d    e    f    g    h",
                                         ""};

TEST(BoardDisplayTest, SmallDrawingOfTheStartInBothOrientations) {
    // Seen from Black's side the files run from h to a as well, so the king comes before the queen
    // in both back ranks.
    const std::vector<std::string> flipped{
        " 1   *R *N *B *K *Q *B *N *R", " 2   *P *P *P *P *P *P *P *P",
        " 3   .. .. .. .. .. .. .. ..", " 4   .. .. .. .. .. .. .. ..",
        " 5   .. .. .. .. .. .. .. ..", " 6   .. .. .. .. .. .. .. ..",
        " 7   .P .P .P .P .P .P .P .P", " 8   .R .N .B .K .Q .B .N .R",
        "      h  g  f  e  d  c  b  a", ""};
    for (const auto& [white_at_bottom, rows] :
         std::vector<std::pair<bool, std::vector<std::string>>>{{true, SMALL_START},
                                                                {false, flipped}}) {
        ScriptedConsole scripted;
        GameState state = new_game_state();
        state.small_board = true;
        state.white_at_bottom = white_at_bottom;
        draw_board(state, scripted.console());
        expect_rows_from_2(scripted, rows);
        // Ranks on rows 2 to 9 and letters on row 10 leave the cursor two rows below the letters,
        // at 12. The big drawing keeps the same distance: 19 + 2 = 21.
        EXPECT_EQ(scripted.console().cursor_row(), 12);
        EXPECT_EQ(scripted.console().cursor_column(), 1);
    }
}

TEST(BoardDisplayTest, BigDrawingOfTheStart) {
    ScriptedConsole scripted;
    draw_board(new_game_state(), scripted.console());
    EXPECT_EQ(scripted.row(1), "");
    expect_rows_from_2(scripted, BIG_START);
    EXPECT_EQ(scripted.console().cursor_row(), 21);
    EXPECT_EQ(scripted.console().cursor_column(), 1);
}

// The light squares stay light when flipped.
TEST(BoardDisplayTest, BigDrawingFlipped) {
    ScriptedConsole scripted;
    GameState state = new_game_state();
    state.white_at_bottom = false;
    draw_board(state, scripted.console());
    EXPECT_EQ(scripted.row(2), cp437(" 1  ░┐R┌░ ◄N► ░/B\\░ │┼│ ░│Q│░ /B\\ ░◄N►░ ┐R┌"));
    EXPECT_EQ(scripted.row(3), cp437("    ░│█│░ │█│ ░│█│░ │█│ ░│█│░ │█│ ░│█│░ │█│"));
    // Row 17 is the lower half of rank 8 here. It begins with the dark square h8, hence the five
    // leading blanks including one of the square's own margin.
    EXPECT_EQ(scripted.row(17), cp437("     │∙│ ░│∙│░ │∙│ ░│∙│░ │∙│ ░│∙│░ │∙│ ░│∙│░"));
    EXPECT_EQ(scripted.row(19), "      h    g    f    e    d    c    b    a");
}

TEST(BoardDisplayTest, EmptyBoardShowsDotsAndAPlainChequer) {
    GameState state = new_game_state();
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        // The index range also runs over border cells, whose OFF_BOARD marks must survive the
        // clearing.
        if (state.board[square] != OFF_BOARD) {
            state.board[square] = EMPTY;
        }
    }
    ScriptedConsole big;
    draw_board(state, big.console());
    EXPECT_EQ(big.row(2), cp437(" 8  ░░░░░     ░░░░░     ░░░░░     ░░░░░"));
    // Four label columns and the five blank columns of the dark square a1 make the nine leading
    // blanks.
    EXPECT_EQ(big.row(17), "         " + cp437("░░░░░     ░░░░░     ░░░░░     ░░░░░"));
    EXPECT_EQ(big.row(19), "      a    b    c    d    e    f    g    h");

    state.small_board = true;
    ScriptedConsole small;
    draw_board(state, small.console());
    for (int row = 2; row <= 9; ++row) {
        EXPECT_EQ(small.row(row), " " + std::to_string(10 - row) + "   .. .. .. .. .. .. .. ..");
    }
}

// Callers keep a message on row 1 and text beside or below the picture.
TEST(BoardDisplayTest, DrawingTwiceRewritesOnlyItsOwnCells) {
    const std::string filler(79, 'x');
    for (const bool small_board : {false, true}) {
        GameState state = new_game_state();
        state.small_board = small_board;
        // A drawing on an empty screen serves as the reference for the one made over the filler.
        ScriptedConsole clean;
        draw_board(state, clean.console());

        ScriptedConsole scripted;
        for (int row = 1; row <= 25; ++row) {
            scripted.console().move_cursor(row, 1);
            scripted.console().print_text(filler);
        }
        draw_board(state, scripted.console());
        draw_board(state, scripted.console());

        // The big picture ends at column 4 + 8 * 5 = 44, the small one at 5 + 8 * 3 = 29, counting
        // the blank after the last piece.
        const int last_column = small_board ? 29 : 44;
        const std::vector<int> untouched_rows =
            small_board ? std::vector<int>{1, 11, 12, 25} : std::vector<int>{1, 18, 20, 21, 25};
        for (const int row : untouched_rows) {
            EXPECT_EQ(scripted.row(row), filler) << "row " << row;
        }
        const int last_row = small_board ? 9 : 17;
        for (int row = 2; row <= last_row; ++row) {
            const std::string text = scripted.screen().row_text(row);
            const std::string picture = clean.screen().row_text(row);
            // The comparison starts at column 5, past the rank labels, and includes blank cells:
            // filler left inside an empty square would fail here.
            EXPECT_EQ(text.substr(4, last_column - 4), picture.substr(4, last_column - 4))
                << "row " << row;
            EXPECT_EQ(text.substr(last_column, 79 - last_column), filler.substr(last_column))
                << "row " << row;
        }
    }
}

}  // namespace
}  // namespace torvex
