// The Console facade: every print lands in the screen model first and is then handed to the
// terminal; the random generator and the file channels are plain code shared by all backends.
#include "platform/console.hpp"

#include <bit>

#include "platform/terminal_restore.hpp"

namespace torvex {

namespace {

// Longer lines are cut: nothing the program asks for needs more, and it bounds what a
// pasted flood can do.
constexpr std::size_t MAX_INPUT_LENGTH = 200;
constexpr uint32_t RANDOM_MODULUS_MASK = 0xFFFFFF;  // 2^24 - 1
constexpr double RANDOM_RANGE = 16777216.0;         // 2^24
constexpr uint64_t RANDOM_MULTIPLIER = 16598013;
constexpr uint64_t RANDOM_INCREMENT = 12820163;
constexpr uint32_t RANDOM_LOW_BITS = 0xFF;

std::string trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Control characters are dropped, so that an escape sequence cannot reach the screen, and every
// non-ASCII character (one or more UTF-8 bytes) becomes a single '?'.
std::string clean_input(std::string_view raw) {
    std::string clean;
    bool inside_non_ascii = false;
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const bool continuation = (byte & 0xC0) == 0x80;
            if (!(continuation && inside_non_ascii)) {
                clean += '?';
            }
            inside_non_ascii = true;
            continue;
        }
        inside_non_ascii = false;
        if (byte >= 32 && byte != 127) {
            clean += c;
        }
    }
    return clean;
}

}  // namespace

Console::Console(Terminal& terminal, Speaker& speaker, Clock& clock, Printer& printer)
    : terminal_(terminal), speaker_(speaker), clock_(clock), printer_(printer) {}

void Console::clear_screen() {
    screen_.clear();
    terminal_.screen_cleared(screen_);
}

void Console::move_cursor(int row, int column) {
    const int previous_row = screen_.cursor_row();
    screen_.move_cursor(row, column);
    terminal_.cursor_moved(screen_, screen_.cursor_row() != previous_row);
}

int Console::cursor_row() const {
    return screen_.cursor_row();
}

int Console::cursor_column() const {
    return screen_.cursor_column();
}

void Console::print_text(std::string_view text, bool line_end) {
    screen_.put_text(text);
    if (line_end) {
        screen_.new_line();
    }
    terminal_.text_printed(screen_, text, line_end);
}

void Console::print_number(long value, bool line_end) {
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const std::string text = (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
    print_text(text, line_end);
}

void Console::blank_cells(int row, int column, int count) {
    screen_.blank(row, column, count);
    terminal_.cells_blanked(screen_);
}

void Console::set_waiting_task(std::function<void()> task) {
    if (!task) {
        terminal_.set_waiting_task({});
        return;
    }
    terminal_.set_waiting_task([this, task = std::move(task)] {
        const int row = screen_.cursor_row();
        const int column = screen_.cursor_column();
        task();
        move_cursor(row, column);
    });
}

std::string Console::read_line(std::string_view prompt, bool question_mark) {
    const std::string shown_prompt = std::string(prompt) + (question_mark ? "? " : "");
    for (;;) {
        print_text(shown_prompt);
        // A signal that asks the session to end ends it as the end of the input does.
        const std::optional<std::string> typed =
            end_signal() != 0 ? std::nullopt : terminal_.read_line(screen_);
        if (!typed || end_signal() != 0) {
            throw InputEnded();
        }
        speaker_.stop_speaking();
        if (typed->size() > MAX_TYPED_LINE) {
            announce("Line too long: " + std::to_string(MAX_TYPED_LINE) + " characters at most");
            continue;
        }
        const std::string clean = clean_input(*typed);
        // The echo stays on the prompt's row, as the line editor does.
        const std::size_t room = Screen::COLUMNS - screen_.cursor_column() + 1;
        const std::string_view echo = std::string_view(clean).substr(0, room);
        screen_.put_text(echo);
        if (echo.size() < room) {  // a full row has already moved the cursor on
            screen_.new_line();
        }
        const std::string line = trim_blanks(trim_blanks(clean).substr(0, MAX_INPUT_LENGTH));
        if (line.find(',') == std::string::npos) {
            return line;
        }
        announce("Redo from start");
    }
}

std::string Console::poll_key() {
    // To the search and the pauses, a request to end is a key that stops them.
    if (end_signal() != 0) {
        return "\r";
    }
    const std::string key = terminal_.poll_key();
    return key.empty() && waiting_line_is_key_ && terminal_.line_waiting() ? "\r" : key;
}

void Console::beep() {
    speaker_.beep();
}

void Console::tone(int frequency, double ticks) {
    speaker_.tone(frequency, ticks);
}

bool Console::plays_tones() const {
    return speaker_.plays_tones();
}

void Console::speak(std::string_view text) {
    speaker_.speak(text);
}

void Console::announce(std::string_view text) {
    print_text(text, true);
    speaker_.speak(text);
}

std::string Console::take_sound_notice() {
    return speaker_.take_notice();
}

void Console::sleep(double seconds) {
    if (end_signal() == 0) {
        terminal_.wait_for_key(seconds);
    }
}

double Console::timer() {
    return clock_.seconds_since_midnight();
}

double Console::random() {
    random_state_ = static_cast<uint32_t>((random_state_ * RANDOM_MULTIPLIER + RANDOM_INCREMENT) &
                                          RANDOM_MODULUS_MASK);
    return random_state_ / RANDOM_RANGE;
}

void Console::randomize() {
    const auto bits = std::bit_cast<uint32_t>(static_cast<float>(timer()));
    const uint32_t mixed = (bits >> 16) ^ (bits & 0xFFFF);
    random_state_ = (mixed << 8) | (random_state_ & RANDOM_LOW_BITS);
}

bool Console::printer_print(std::string_view text, bool line_end) {
    return printer_.print(text, line_end);
}

bool Console::printer_still_printing() {
    return printer_.still_printing();
}

namespace {

bool valid_channel(int channel) {
    return channel == 1 || channel == 2;
}

}  // namespace

FileStatus Console::open_file(const std::string& name, FileMode mode, int channel) {
    if (!valid_channel(channel)) {
        return FileStatus::Unavailable;
    }
    return files_[channel].open(name, mode);
}

bool Console::file_print(int channel, std::string_view text, bool line_end) {
    if (!file_open(channel)) {
        return false;
    }
    // Written at once, so that a record survives the program being killed.
    return files_[channel].write_entry(line_end ? std::string(text) + "\r\n" : std::string(text));
}

int Console::file_read_char(int channel) {
    return file_open(channel) ? files_[channel].read_char() : -1;
}

void Console::file_skip_line(int channel) {
    if (file_open(channel)) {
        files_[channel].skip_line();
    }
}

bool Console::file_at_end(int channel) {
    return !file_open(channel) || files_[channel].at_end();
}

void Console::close_file(int channel) {
    if (valid_channel(channel)) {
        files_[channel].close();
    }
}

bool Console::file_open(int channel) const {
    return valid_channel(channel) && files_[channel].is_open();
}

bool Console::write_whole_file(const std::string& name, std::string_view text) {
    return replace_file(name, text);
}

}  // namespace torvex
