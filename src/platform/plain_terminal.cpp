// Plain text output and line input, for when there is no full-screen terminal to draw on.
#include "platform/plain_terminal.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "platform/bounded_line.hpp"
#include "platform/terminal_restore.hpp"

namespace torvex {

namespace {

// What poll_key reports for Enter, as a PC reports it.
constexpr const char* ENTER_KEY = "\r";
// What poll_key reports once the input has ended: Ctrl-D, the key that ends it at a terminal.
constexpr const char* END_OF_INPUT_KEY = "\x04";
constexpr std::size_t TYPED_BYTES = 256;
constexpr std::size_t REFUSED_ECHO = 40;
constexpr char ESCAPE = '\x1b';
constexpr char ERASE = '\x7f';
constexpr char BACKSPACE = '\b';

// A line longer than the console takes comes back cut one byte past the limit, which is enough
// for the console to refuse it.
std::optional<std::string> read_stream_line(std::istream& input, std::size_t limit) {
    std::optional<BoundedLine> line = read_bounded_line(input, limit);
    if (!line) {
        return std::nullopt;
    }
    return std::move(line->text);
}

// The poll events of the descriptor after waiting up to the time, 0 when nothing happened.
short poll_events(int descriptor, int timeout_milliseconds) {
    pollfd request{descriptor, POLLIN, 0};
    return poll(&request, 1, timeout_milliseconds) > 0 ? request.revents : 0;
}

int milliseconds_of(double seconds) {
    return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0));
}

}  // namespace

PlainTerminal::PlainTerminal(std::istream& input, std::ostream& output,
                             const PlainTerminalSetup& setup)
    : input_(input), output_(output), setup_(setup) {}

PlainTerminal::~PlainTerminal() {
    leave_key_mode();
}

void PlainTerminal::text_printed(const Screen& screen, std::string_view text, bool line_end) {
    if (!text.empty()) {
        indent_to(cursor_column_);
        output_ << cp437_to_charset(text, setup_.charset);
        output_column_ += static_cast<int>(text.size());
        output_line_open_ = true;
    }
    cursor_column_ = screen.cursor_column();
    if (line_end) {
        if (output_line_open_ || !setup_.brief) {
            output_ << '\n';
        }
        output_line_open_ = false;
        output_column_ = 1;
    }
    check_output();
}

void PlainTerminal::check_output() {
    if (output_failure_.empty() && !output_) {
        output_failure_ = errno != 0 ? std::strerror(errno) : "write error";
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

// The text stream cannot take back what it has written.
void PlainTerminal::cells_blanked(const Screen&) {}

std::optional<std::string> PlainTerminal::read_line(const Screen&) {
    leave_key_mode();
    output_.flush();
    check_output();
    if (!output_failure_.empty()) {
        return std::nullopt;  // nobody reads what the session would answer
    }
    if (typed_ahead_.empty()) {
        wait_for_input();
    }
    std::optional<std::string> line =
        typed_ahead_.empty() ? read_stream_line(input_, MAX_TYPED_LINE + 1) : typed_ahead_line();
    if (!line) {
        // What comes after the input has ended starts on a line of its own.
        end_output_line();
        cursor_column_ = 1;
        return line;
    }
    if (!setup_.input_is_terminal) {
        // A line too long to be taken is echoed in short: the refusal that follows says the rest.
        output_ << (line->size() > MAX_TYPED_LINE ? line->substr(0, REFUSED_ECHO) + "..." : *line)
                << '\n';
    }
    // Either way the typed line has ended the output line.
    output_line_open_ = false;
    output_column_ = 1;
    cursor_column_ = 1;
    return line;
}

// Runs the waiting task in slices until input arrives (a line, at a terminal in line mode) or
// the session is asked to end.
void PlainTerminal::wait_for_input() {
    if (!waiting_task_ || setup_.input_descriptor < 0) {
        return;
    }
    constexpr int SLICE = static_cast<int>(WAITING_TASK_SECONDS * 1000);
    while (input_.rdbuf()->in_avail() == 0 && end_signal() == 0 &&
           poll_events(setup_.input_descriptor, SLICE) == 0) {
        waiting_task_();
        output_.flush();
    }
}

// Looks without waiting: input that is still open and has nothing new has not ended, and a
// stream that holds anything has not either (the look reads at most into its buffer).
bool PlainTerminal::input_ended() {
    if (setup_.input_descriptor >= 0 && poll_events(setup_.input_descriptor, 0) == 0) {
        return false;
    }
    return input_.peek() == std::char_traits<char>::eof();
}

std::string PlainTerminal::poll_key() {
    output_.flush();
    check_output();
    if (!output_failure_.empty()) {
        return END_OF_INPUT_KEY;
    }
    if (setup_.input_is_terminal) {
        return poll_terminal_key();
    }
    return input_ended() ? END_OF_INPUT_KEY : "";
}

std::string PlainTerminal::poll_terminal_key() {
    if (setup_.input_descriptor < 0) {
        return "";
    }
    enter_key_mode();
    if (typed_ahead_.empty()) {
        const short events = poll_events(setup_.input_descriptor, 0);
        if (events == 0) {
            return "";
        }
        if ((events & POLLIN) != 0) {
            read_typed_keys();
        }
        if (typed_ahead_.empty()) {
            return END_OF_INPUT_KEY;  // the terminal has gone
        }
    }
    // An escape sequence (an arrow, a function key) arrives in one piece and is one key.
    const char first = typed_ahead_.front();
    typed_ahead_.erase(0, first == ESCAPE ? typed_ahead_.size() : 1);
    return first == '\n' || first == '\r' ? ENTER_KEY : std::string(1, first);
}

// What is kept of a flood of keys is bounded like a line.
void PlainTerminal::read_typed_keys() {
    std::array<char, TYPED_BYTES> bytes{};
    while (typed_ahead_.size() <= MAX_TYPED_LINE) {
        const ssize_t count = read(setup_.input_descriptor, bytes.data(), bytes.size());
        if (count <= 0) {
            return;
        }
        typed_ahead_.append(bytes.data(), static_cast<std::size_t>(count));
    }
}

// Keys typed after the one that stopped the computer begin the next line, as they would in the
// line editor of the full screen. The terminal did not echo them, so they are echoed here.
std::optional<std::string> PlainTerminal::typed_ahead_line() {
    std::string line;
    std::size_t used = 0;
    bool complete = false;
    while (used < typed_ahead_.size() && !complete) {
        const char c = typed_ahead_[used++];
        if (c == '\n' || c == '\r') {
            complete = true;
        } else if (c == ERASE || c == BACKSPACE) {
            if (!line.empty()) {
                line.pop_back();
            }
        } else {
            line += c;
        }
    }
    typed_ahead_.erase(0, used);
    output_ << line;
    if (complete) {
        output_ << '\n';
        return line;
    }
    output_.flush();
    const std::size_t room = MAX_TYPED_LINE + 1 - std::min(line.size(), MAX_TYPED_LINE + 1);
    const std::optional<std::string> rest = read_stream_line(input_, room);
    return rest ? std::optional<std::string>(line + *rest) : std::nullopt;
}

void PlainTerminal::wait_for_key(double seconds) {
    output_.flush();
    check_output();
    if (setup_.input_is_terminal) {
        wait_for_terminal_key(milliseconds_of(seconds));
    } else {
        // Even once the input has ended the time is waited out, so that the farewell lets what is
        // still being sounded or said be heard.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds_of(seconds)));
    }
}

void PlainTerminal::wait_for_terminal_key(int milliseconds) {
    if (setup_.input_descriptor < 0 || !typed_ahead_.empty()) {
        return;
    }
    enter_key_mode();
    poll_events(setup_.input_descriptor, milliseconds);
}

// Keys are read as they are pressed, unechoed, so that one stops the computer's thinking without
// showing up in the text; the signal handlers put line mode back should the program be stopped.
void PlainTerminal::enter_key_mode() {
    if (in_key_mode_ || tcgetattr(setup_.input_descriptor, &line_mode_) != 0) {
        return;
    }
    termios key_mode = line_mode_;
    key_mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    key_mode.c_cc[VMIN] = 0;
    key_mode.c_cc[VTIME] = 0;
    if (tcsetattr(setup_.input_descriptor, TCSANOW, &key_mode) != 0) {
        return;
    }
    arm_terminal_restore(line_mode_, "");
    in_key_mode_ = true;
}

// Keys pressed since the last look are kept for the next line.
void PlainTerminal::leave_key_mode() {
    if (!in_key_mode_) {
        return;
    }
    read_typed_keys();
    tcsetattr(setup_.input_descriptor, TCSANOW, &line_mode_);
    disarm_terminal_restore();
    in_key_mode_ = false;
}

// Lines waiting in the stream's buffer count as well as those still in the pipe.
bool PlainTerminal::line_waiting() {
    if (setup_.input_is_terminal) {
        return false;
    }
    if (input_.rdbuf()->in_avail() != 0) {
        return true;
    }
    return setup_.input_descriptor < 0 || poll_events(setup_.input_descriptor, 0) != 0;
}

// Straight to the terminal, past the output stream, which the speaker's thread must not touch.
void PlainTerminal::bell() {
    if (setup_.output_is_terminal) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\a", 1);
    }
}

}  // namespace torvex
