/*
 * Checks the Screen model, a grid of 25 rows and 80 columns counted from 1, with a cursor that
 * moves as text is put. The tests place the cursor, put text and compare full rows and the cursor,
 * above all at the right and bottom edges, where text wraps or scrolls. The last test covers the
 * separate conversion of code page 437 bytes to UTF-8.
 */
#include "platform/screen.hpp"

#include <gtest/gtest.h>

namespace torvex {
namespace {

// Rows are compared at full width, so the expected text is filled with blanks. It must not exceed
// COLUMNS, as the unsigned difference would wrap to a huge count.
std::string padded(const std::string& text) {
    return text + std::string(Screen::COLUMNS - text.size(), ' ');
}

TEST(ScreenModelTest, TextReachingColumn80GoesOnAtColumn1OfNextRow) {
    Screen screen;
    screen.move_cursor(3, 78);
    screen.put_text("abcde");
    // "abc" takes columns 78 to 80, and "de" goes on at row 4, which leaves the cursor at column
    // 3.
    EXPECT_EQ(screen.row_text(3), std::string(77, ' ') + "abc");
    EXPECT_EQ(screen.row_text(4), padded("de"));
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 3);
}

// The cursor wraps as soon as column 80 is filled, not when the next character comes.
TEST(ScreenModelTest, FillingColumn80PutsCursorOnNextRow) {
    Screen screen;
    screen.move_cursor(5, 71);
    screen.put_text("0123456789");
    EXPECT_EQ(screen.cursor_row(), 6);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// Blanking stops at the row's end, where printing would go on at the next row.
TEST(ScreenModelTest, BlankingStaysOnItsRowAndLeavesTheCursor) {
    Screen screen;
    screen.move_cursor(3, 70);
    screen.put_text("0123456789xy");
    // Twenty cells are asked for, but only columns 72 to 80 exist, so nine are blanked. The "y"
    // that wrapped to row 4 stays.
    screen.blank(3, 72, 20);
    EXPECT_EQ(screen.row_text(3), std::string(69, ' ') + "01" + std::string(9, ' '));
    EXPECT_EQ(screen.row_text(4), padded("y"));
    EXPECT_EQ(screen.cursor_row(), 4);
    EXPECT_EQ(screen.cursor_column(), 2);
}

TEST(ScreenModelTest, NewLineOnBottomRowScrollsUp) {
    Screen screen;
    screen.put_text("top");
    screen.move_cursor(2, 1);
    screen.put_text("second");
    screen.move_cursor(25, 1);
    screen.put_text("bottom");
    screen.new_line();
    EXPECT_EQ(screen.row_text(1), padded("second"));
    EXPECT_EQ(screen.row_text(24), padded("bottom"));
    EXPECT_EQ(screen.row_text(25), padded(""));
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// "y" fills the last cell and scrolls the screen at once, so "xy" ends on row 24 and "z" starts
// the new bottom row.
TEST(ScreenModelTest, WrappingOffBottomRowScrollsUp) {
    Screen screen;
    screen.move_cursor(25, 79);
    screen.put_text("xyz");
    EXPECT_EQ(screen.row_text(24), std::string(78, ' ') + "xy");
    EXPECT_EQ(screen.row_text(25), padded("z"));
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_column(), 2);
}

TEST(ScreenModelTest, ClearBlanksEveryCellAndHomesCursor) {
    Screen screen;
    screen.move_cursor(10, 10);
    screen.put_text("text");
    screen.clear();
    for (int row = 1; row <= Screen::ROWS; ++row) {
        EXPECT_EQ(screen.row_text(row), padded(""));
    }
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// Positions outside the grid move to the nearest edge instead of failing: 0 becomes 1, row 26
// becomes 25 and column 81 becomes 80.
TEST(ScreenModelTest, CursorIsClampedToScreen) {
    Screen screen;
    screen.move_cursor(0, 0);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    screen.move_cursor(26, 81);
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_column(), 80);
}

// Bytes 16 and 17 are control codes in ASCII but must come out as arrows, while letters stay as
// they are.
TEST(ScreenModelTest, BoardCharactersMapToTheirUnicodeForms) {
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {{176, "░"}, {179, "│"}, {191, "┐"}, {197, "┼"}, {218, "┌"},
                 {219, "█"}, {249, "∙"}, {16, "►"},  {17, "◄"},  {'K', "K"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_utf8(c.byte), c.utf8) << int(c.byte);
    }
    EXPECT_EQ(cp437_to_utf8(std::string_view("\x11N\x10 \xB0")), "◄N► ░");
}

}  // namespace
}  // namespace torvex
