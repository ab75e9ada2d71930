// The 25 x 80 code page 437 text screen as a model: cells, a cursor, and scrolling at the bottom.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvex {

class Screen {
  public:
    static constexpr int ROWS = 25;
    static constexpr int COLUMNS = 80;

    Screen();
    void clear();
    void move_cursor(int row, int column);  // 1-based, clamped to the screen
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    // Writes at the cursor; text reaching column 80 goes on at column 1 of the next row.
    void put_text(std::string_view text);
    // Cursor to column 1 of the next row; the bottom row scrolls the screen up.
    void new_line();
    // Blanks up to count cells of the row from the column on, never past the row's end; the cursor
    // stays where it is.
    void blank(int row, int column, int count);

    unsigned char cell(int row, int column) const { return cells_[row - 1][column - 1]; }
    // The row's 80 code page 437 bytes.
    std::string row_text(int row) const;

  private:
    void advance_row();
    std::array<std::array<unsigned char, COLUMNS>, ROWS> cells_;
    int cursor_row_ = 1;
    int cursor_column_ = 1;
};

// The Unicode character a code page 437 byte shows on the PC screen (the control codes 1..31 and
// 127 as their PC glyphs, 0 as a blank).
char32_t cp437_to_unicode(unsigned char byte);
// The Unicode (UTF-8) form of a code page 437 byte, for terminals and plain output.
std::string cp437_to_utf8(unsigned char byte);
std::string cp437_to_utf8(std::string_view text);

}  // namespace torvex
