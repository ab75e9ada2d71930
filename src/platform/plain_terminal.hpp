// The plain backend for pipes, scripts and screen readers: the text in the order printed, as
// UTF-8, with no escape sequences; typed lines come from the input stream.
#pragma once

#include <istream>
#include <ostream>

#include "platform/console.hpp"

namespace torvex {

class PlainTerminal : public Terminal {
  public:
    // input_is_terminal: the input is typed by a person at a terminal, which echoes the line and
    // whose Enter counts as a key press; otherwise typed lines are echoed here and keys are never
    // reported, so that a script loses none of its lines. The bell rings only on a terminal, to
    // keep a text file or a screen reader free of control characters.
    PlainTerminal(std::istream& input, std::ostream& output, bool input_is_terminal,
                  bool output_is_terminal);

    void text_printed(const Screen& screen, std::string_view text, bool line_end) override;
    void cursor_moved(const Screen& screen, bool row_changed) override;
    void screen_cleared(const Screen& screen) override;
    std::optional<std::string> read_line(const Screen& screen) override;
    std::string poll_key() override;
    void wait_for_key(double seconds) override;
    void bell() override;

  private:
    void end_output_line();
    void indent_to(int column);
    bool input_waiting(int timeout_milliseconds);

    std::istream& input_;
    std::ostream& output_;
    bool input_is_terminal_;
    bool output_is_terminal_;
    bool output_line_open_ = false;
    // Columns of the screen: where the output line has reached, and where the cursor was last put.
    int output_column_ = 1;
    int cursor_column_ = 1;
};

}  // namespace torvex
