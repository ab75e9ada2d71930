// Plain text output and line input, for when there is no full-screen terminal to draw on.
#include "platform/plain_terminal.hpp"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace torvex {

namespace {

// What poll_key reports for a typed line, as a PC reports the Enter key.
constexpr const char* ENTER_KEY = "\r";

std::optional<std::string> read_stream_line(std::istream& input) {
    std::string line;
    if (!std::getline(input, line)) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace

PlainTerminal::PlainTerminal(std::istream& input, std::ostream& output, bool input_is_terminal,
                             bool output_is_terminal)
    : input_(input),
      output_(output),
      input_is_terminal_(input_is_terminal),
      output_is_terminal_(output_is_terminal) {}

void PlainTerminal::text_printed(const Screen& screen, std::string_view text, bool line_end) {
    if (!text.empty()) {
        indent_to(cursor_column_);
        output_ << cp437_to_utf8(text);
        output_column_ += static_cast<int>(text.size());
        output_line_open_ = true;
    }
    cursor_column_ = screen.cursor_column();
    if (line_end) {
        output_ << '\n';
        output_line_open_ = false;
        output_column_ = 1;
    }
}

void PlainTerminal::end_output_line() {
    if (output_line_open_) {
        output_ << '\n';
        output_line_open_ = false;
    }
    output_column_ = 1;
}

// Text placed further right on its row (a second column, the lower half of a board rank) keeps
// its distance from the left edge.
void PlainTerminal::indent_to(int column) {
    if (column > output_column_) {
        output_ << std::string(static_cast<std::size_t>(column - output_column_), ' ');
        output_column_ = column;
    }
}

void PlainTerminal::cursor_moved(const Screen& screen, bool row_changed) {
    if (row_changed) {
        end_output_line();
    }
    cursor_column_ = screen.cursor_column();
}

void PlainTerminal::screen_cleared(const Screen&) {
    end_output_line();
    cursor_column_ = 1;
}

std::optional<std::string> PlainTerminal::read_line(const Screen&) {
    output_.flush();
    std::optional<std::string> line = read_stream_line(input_);
    if (!line) {
        // What comes after the input has ended starts on a line of its own.
        end_output_line();
        cursor_column_ = 1;
        return line;
    }
    if (!input_is_terminal_) {
        output_ << *line << '\n';
    }
    // Either way the typed line has ended the output line.
    output_line_open_ = false;
    output_column_ = 1;
    cursor_column_ = 1;
    return line;
}

bool PlainTerminal::input_waiting(int timeout_milliseconds) {
    pollfd request{STDIN_FILENO, POLLIN, 0};
    return poll(&request, 1, timeout_milliseconds) > 0;
}

std::string PlainTerminal::poll_key() {
    if (!input_is_terminal_) {
        return "";
    }
    output_.flush();
    if (!input_waiting(0)) {
        return "";
    }
    read_stream_line(input_);
    return ENTER_KEY;
}

void PlainTerminal::wait_for_key(double seconds) {
    output_.flush();
    const auto milliseconds = static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0));
    if (input_is_terminal_) {
        input_waiting(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// Straight to the terminal, past the output stream, which the speaker's thread must not touch.
void PlainTerminal::bell() {
    if (output_is_terminal_) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\a", 1);
    }
}

}  // namespace torvex
