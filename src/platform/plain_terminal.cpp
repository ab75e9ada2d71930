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

void PlainTerminal::text_printed(const Screen&, std::string_view text, bool line_end) {
    output_ << cp437_to_utf8(text);
    output_line_open_ = output_line_open_ || !text.empty();
    if (line_end) {
        output_ << '\n';
        output_line_open_ = false;
    }
}

void PlainTerminal::end_output_line() {
    if (output_line_open_) {
        output_ << '\n';
        output_line_open_ = false;
    }
}

void PlainTerminal::cursor_moved(const Screen&, bool row_changed) {
    if (row_changed) {
        end_output_line();
    }
}

void PlainTerminal::screen_cleared(const Screen&) {
    end_output_line();
}

std::optional<std::string> PlainTerminal::read_line(const Screen&) {
    output_.flush();
    std::optional<std::string> line = read_stream_line(input_);
    if (line && !input_is_terminal_) {
        output_ << *line << '\n';
    }
    // Either way the typed line has ended the output line.
    output_line_open_ = false;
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

void PlainTerminal::bell() {
    if (output_is_terminal_) {
        output_ << '\a' << std::flush;
    }
}

}  // namespace torvex
