// The plain backend for pipes, scripts and screen readers: the text in the order printed, in the
// locale's character set, with no escape sequences; typed lines come from the input stream.
#pragma once

#include <termios.h>

#include <functional>
#include <istream>
#include <ostream>

#include "platform/console.hpp"
#include "platform/text_charset.hpp"

namespace torvex {

struct PlainTerminalSetup {
    // The descriptor the input stream reads from, looked at for keys and for the end of the
    // input without reading; -1 for a stream that never has to wait (a string).
    int input_descriptor = -1;
    // The input is typed by a person at a terminal, which echoes each line itself; every key
    // pressed while the computer thinks or pauses counts, read as pressed from a terminal taken
    // out of line mode until the next line is read. Otherwise typed lines are echoed here, and
    // only the end of the input counts as a key, so that a script loses none of its lines.
    bool input_is_terminal = false;
    // The bell rings only on a terminal, to keep a text file or a screen reader free of control
    // characters.
    bool output_is_terminal = false;
    // Brief output leaves out empty lines: a screen reader or a script takes every line as news.
    bool brief = false;
    Charset charset = Charset::Utf8;
};

class PlainTerminal : public Terminal {
  public:
    PlainTerminal(std::istream& input, std::ostream& output, const PlainTerminalSetup& setup);
    // Puts the terminal back into line mode when it was taken out of it.
    ~PlainTerminal() override;
    PlainTerminal(const PlainTerminal&) = delete;
    PlainTerminal& operator=(const PlainTerminal&) = delete;

    void text_printed(const Screen& screen, std::string_view text, bool line_end) override;
    void cursor_moved(const Screen& screen, bool row_changed) override;
    void screen_cleared(const Screen& screen) override;
    void cells_blanked(const Screen& screen) override;
    std::optional<std::string> read_line(const Screen& screen) override;
    std::string poll_key() override;
    void wait_for_key(double seconds) override;
    void bell() override;
    bool line_waiting() override;
    void set_waiting_task(std::function<void()> task) override { waiting_task_ = std::move(task); }
    bool prints_clear_of_typing() const override { return !setup_.input_is_terminal; }
    std::string output_failure() const override { return output_failure_; }

  private:
    // Notes the first failure of the output stream, while errno still tells its cause.
    void check_output();
    void end_output_line();
    void indent_to(int column);
    bool input_ended();
    std::string poll_terminal_key();
    void read_typed_keys();
    std::optional<std::string> typed_ahead_line();
    void wait_for_input();
    void wait_for_terminal_key(int milliseconds);
    void enter_key_mode();
    void leave_key_mode();

    std::istream& input_;
    std::ostream& output_;
    PlainTerminalSetup setup_;
    bool output_line_open_ = false;
    // Columns of the screen: where the output line has reached, and where the cursor was last put.
    int output_column_ = 1;
    int cursor_column_ = 1;
    // While keys are read one at a time: the terminal's line-mode settings to go back to.
    bool in_key_mode_ = false;
    termios line_mode_{};
    // What was typed in key mode and not yet taken: keys for the next polls, else the start of
    // the next lines.
    std::string typed_ahead_;
    std::string output_failure_;
    std::function<void()> waiting_task_;
};

}  // namespace torvex
