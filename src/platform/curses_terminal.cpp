// Drawing the screen model and the line being typed with ncursesw.
#include "platform/curses_terminal.hpp"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "platform/escape_sequence.hpp"
#include "platform/terminal_restore.hpp"
#include "platform/text_charset.hpp"
#include "platform/window_size.hpp"

namespace torvex {

namespace {

constexpr int WAITING_TASK_MILLISECONDS = static_cast<int>(WAITING_TASK_SECONDS * 1000);

// Printing faster than this is drawn in batches; input and key polling always draw first.
constexpr auto DRAW_INTERVAL = std::chrono::milliseconds(30);
constexpr int ESCAPE_DELAY_MILLISECONDS = 25;
// How long one look at the keyboard lasts at most, so that a signal is obeyed soon.
constexpr int SIGNAL_LOOK_MILLISECONDS = 100;
constexpr unsigned CTRL_D = 4;
constexpr unsigned BACKSPACE = 8;
constexpr unsigned DELETE = 127;
constexpr unsigned ESCAPE = 27;
// A PC reports a key without a character, such as an arrow, with a leading NUL.
const std::string SPECIAL_KEY(1, '\0');

bool curses_running = false;

// What a byte typed at the prompt does to the line.
LineEditor::Key edit_key(unsigned byte) {
    switch (byte) {
        case '\n':
        case '\r':
            return LineEditor::Key::Enter;
        case CTRL_D:
            return LineEditor::Key::EndOfInput;
        case BACKSPACE:
        case DELETE:
            return LineEditor::Key::Backspace;
        default:
            return byte >= ' ' && byte < DELETE ? LineEditor::Key::Character
                                                : LineEditor::Key::Ignored;
    }
}

// What a key without a character does to the line; a resize among the others does nothing to
// it, and the next drawing follows the new size.
LineEditor::Key special_edit_key(unsigned code) {
    switch (code) {
        case KEY_ENTER:
            return LineEditor::Key::Enter;
        case KEY_BACKSPACE:
            return LineEditor::Key::Backspace;
        case KEY_DC:
            return LineEditor::Key::Delete;
        case KEY_LEFT:
            return LineEditor::Key::Left;
        case KEY_RIGHT:
            return LineEditor::Key::Right;
        case KEY_HOME:
            return LineEditor::Key::Home;
        case KEY_END:
            return LineEditor::Key::End;
        case KEY_UP:
            return LineEditor::Key::Older;
        case KEY_DOWN:
            return LineEditor::Key::Newer;
        default:
            return LineEditor::Key::Ignored;
    }
}

void end_curses_at_exit() {
    if (curses_running) {
        curses_running = false;
        endwin();
        disarm_terminal_restore();
    }
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1) ? value : "";
}

// What the signal handlers write to leave full-screen mode, taken from the terminal's own
// description.
std::string leave_sequence() {
    return capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
}

constexpr const char* SMALL_WINDOW_WORDS =
    "The window is smaller than 80 x 25. What you type is still played and answered.";
constexpr const char* LARGE_WINDOW_WORDS = "The window is large enough again.";

// In a window too small for the screen the game goes on: the notice, then the prompt's row with
// the line being typed, where the cursor stands.
void draw_size_notice(const std::string& prompt_row, const LineEditor& editor) {
    const std::string notice =
        "Torvex needs a terminal of at least " + std::to_string(Screen::COLUMNS) + " x " +
        std::to_string(Screen::ROWS) + "; this one is " + std::to_string(COLS) + " x " +
        std::to_string(LINES) + "\n" + "Lines typed are still played and answered.\n";
    mvaddstr(0, 0, notice.c_str());
    if (prompt_row.empty()) {
        return;
    }
    addstr(prompt_row.c_str());
    int row = 0;
    int column = 0;
    getyx(stdscr, row, column);
    addstr(editor.text().c_str());
    move(row, std::min(COLS - 1, column + static_cast<int>(editor.cursor())));
}

void draw_row(int row, const std::string& cells) {
    std::wstring text;
    for (char c : cells) {
        text += static_cast<wchar_t>(cp437_to_unicode(static_cast<unsigned char>(c)));
    }
    mvaddnwstr(row - 1, 0, text.c_str(), static_cast<int>(text.size()));
}

// For a locale that is not UTF-8: each cell as the locale's own character, else as the
// terminal's line-drawing character, else as a plain ASCII stand-in.
void draw_row_in_locale(int row, const std::string& cells) {
    move(row - 1, 0);
    for (char c : cells) {
        const auto byte = static_cast<unsigned char>(c);
        const char letter = line_drawing_letter(byte);
        const chtype line_drawing = letter != '\0' ? NCURSES_ACS(letter) : 0;
        if (byte >= ' ' && byte < 127) {
            addch(byte);
        } else if (!cp437_in_locale(byte).empty()) {
            const wchar_t wide[] = {static_cast<wchar_t>(cp437_to_unicode(byte)), L'\0'};
            addnwstr(wide, 1);
        } else if ((line_drawing & A_ALTCHARSET) != 0) {
            addch(line_drawing);
        } else {
            addch(static_cast<unsigned char>(ascii_stand_in(byte)));
        }
    }
}

// A terminal that cannot put the cursor anywhere or clear the screen (a dumb one) cannot show
// the screen.
bool terminal_can_draw() {
    return !capability("cup").empty() && !capability("clear").empty();
}

// True when a read would not wait: a byte is there, or the terminal has gone.
bool input_readable() {
    pollfd request{STDIN_FILENO, POLLIN, 0};
    return poll(&request, 1, 0) > 0;
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::open() {
    std::setlocale(LC_ALL, "");
    termios original{};
    if (tcgetattr(STDIN_FILENO, &original) != 0) {
        return nullptr;
    }
    SCREEN* curses_screen = newterm(nullptr, stdout, stdin);
    if (curses_screen == nullptr) {
        return nullptr;
    }
    if (!terminal_can_draw()) {
        endwin();
        delscreen(curses_screen);
        return nullptr;
    }
    // cbreak rather than raw, so that Ctrl-C still stops the program.
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MILLISECONDS);
    arm_terminal_restore(original, leave_sequence());
    [[maybe_unused]] static const int at_exit_registration = std::atexit(end_curses_at_exit);
    curses_running = true;
    return std::unique_ptr<CursesTerminal>(
        new CursesTerminal(curses_screen, locale_charset() == Charset::Utf8));
}

CursesTerminal::CursesTerminal(void* curses_screen, bool locale_is_utf8)
    : curses_screen_(curses_screen), locale_is_utf8_(locale_is_utf8) {
    draw();
}

CursesTerminal::~CursesTerminal() {
    end_curses_at_exit();
    delscreen(static_cast<SCREEN*>(curses_screen_));
}

bool CursesTerminal::too_small() const {
    return COLS < Screen::COLUMNS || LINES < Screen::ROWS;
}

void CursesTerminal::set_notice_listener(std::function<void(std::string_view)> listener) {
    notice_listener_ = std::move(listener);
}

// Said once when the window becomes too small, and once when it is large enough again.
void CursesTerminal::tell_size_change() {
    if (too_small() == shown_too_small_) {
        return;
    }
    shown_too_small_ = too_small();
    if (notice_listener_) {
        notice_listener_(shown_too_small_ ? SMALL_WINDOW_WORDS : LARGE_WINDOW_WORDS);
    }
}

void CursesTerminal::draw(const Prompt* prompt) {
    erase();
    last_draw_ = std::chrono::steady_clock::now();
    changed_ = false;
    tell_size_change();
    if (too_small()) {
        const bool at_prompt = prompt != nullptr && screen_ != nullptr;
        draw_size_notice(
            at_prompt ? screen_->row_text(prompt->row).substr(0, prompt->column - 1) : "",
            line_editor_);
        refresh();
        return;
    }
    if (screen_ != nullptr) {
        for (int row = 1; row <= Screen::ROWS; ++row) {
            if (locale_is_utf8_) {
                draw_row(row, screen_->row_text(row));
            } else {
                draw_row_in_locale(row, screen_->row_text(row));
            }
        }
    }
    if (prompt != nullptr) {
        mvaddstr(prompt->row - 1, prompt->column - 1, line_editor_.text().c_str());
        move(prompt->row - 1, prompt->column - 1 + static_cast<int>(line_editor_.cursor()));
    } else if (screen_ != nullptr) {
        move(screen_->cursor_row() - 1, screen_->cursor_column() - 1);
    }
    refresh();
}

void CursesTerminal::draw_if_changed() {
    if (changed_) {
        draw();
    }
}

void CursesTerminal::changed(const Screen& screen) {
    screen_ = &screen;
    changed_ = true;
    if (std::chrono::steady_clock::now() - last_draw_ >= DRAW_INTERVAL) {
        draw();
    }
}

void CursesTerminal::text_printed(const Screen& screen, std::string_view, bool) {
    changed(screen);
}

void CursesTerminal::cursor_moved(const Screen& screen, bool) {
    changed(screen);
}

void CursesTerminal::screen_cleared(const Screen& screen) {
    changed(screen);
}

void CursesTerminal::cells_blanked(const Screen& screen) {
    changed(screen);
}

// One look at the keyboard of at most timeout_milliseconds. Bytes are taken one by one rather than
// as wide characters: the library's wide read waits for the rest of an incomplete or invalid
// character and then fails as if the terminal had gone. Only ASCII is typed at the prompt anyway.
CursesTerminal::Input CursesTerminal::read_input(int timeout_milliseconds) {
    timeout(timeout_milliseconds);
    errno = 0;
    int code = wgetch(stdscr);
    if (code == ERR && errno == 0 && input_readable()) {
        // Readable, and yet the library read nothing: the input has ended, unless a key came
        // just after the library looked.
        timeout(0);
        code = wgetch(stdscr);
        if (code == ERR && errno != EINTR) {
            return {InputKind::Ended};
        }
    }
    if (code == ERR) {
        const bool failed = errno != 0 && errno != EINTR;  // a hang-up reads as an error
        return {failed ? InputKind::Ended : InputKind::Nothing};
    }
    if (code == KEY_RESIZE) {
        // A terminal made smaller and larger again between two looks at the keyboard has lost
        // what it showed outside the small size, while curses still counts it as shown: the
        // next drawing repaints every cell.
        clearok(curscr, TRUE);
    }
    return {code >= KEY_MIN ? InputKind::Special : InputKind::Byte, static_cast<unsigned>(code)};
}

CursesTerminal::Input CursesTerminal::next_input(int timeout_milliseconds) {
    if (waiting_key_) {
        const Input key = *waiting_key_;
        waiting_key_.reset();
        return key;
    }
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeout_milliseconds);
    for (;;) {
        // Signals are noticed between short looks, so that none waits for a key.
        if (end_signal() != 0) {
            return {InputKind::Ended};
        }
        if (take_continue_signal()) {
            // Stopped and continued from outside: whoever had the terminal meanwhile may have
            // changed its modes and what it shows. Leaving and re-entering curses restores both.
            endwin();
            clearok(curscr, TRUE);
            return {InputKind::Resumed};
        }
        int slice = SIGNAL_LOOK_MILLISECONDS;
        if (timeout_milliseconds >= 0) {
            const auto remaining = duration_cast<milliseconds>(deadline - steady_clock::now());
            slice = static_cast<int>(std::clamp<long>(remaining.count(), 0, slice));
        }
        const Input input = read_input(slice);
        if (input.kind != InputKind::Nothing || (timeout_milliseconds >= 0 && slice == 0) ||
            (timeout_milliseconds >= 0 && steady_clock::now() >= deadline)) {
            return input;
        }
    }
}

// The rest of a control sequence that the library did not know: dropped, so that none of it is
// typed. It arrives at once; a lone Escape key has nothing after it within the escape delay.
void CursesTerminal::skip_escape_sequence() {
    EscapeSequence sequence;
    for (;;) {
        const Input next = next_input(ESCAPE_DELAY_MILLISECONDS);
        if (next.kind != InputKind::Byte) {
            if (next.kind != InputKind::Nothing) {
                waiting_key_ = next;
            }
            return;
        }
        if (sequence.ends_with(static_cast<unsigned char>(next.code))) {
            return;
        }
    }
}

// A character of several bytes is one key to a program that polls for keys.
void CursesTerminal::skip_rest_of_character() {
    for (;;) {
        const Input next = read_input(0);
        if (next.kind == InputKind::Byte && (next.code & 0xC0) == 0x80) {
            continue;
        }
        if (next.kind == InputKind::Byte || next.kind == InputKind::Special) {
            waiting_key_ = next;
        }
        return;
    }
}

std::optional<std::string> CursesTerminal::read_line(const Screen& screen) {
    screen_ = &screen;
    const Prompt prompt{screen.cursor_row(), screen.cursor_column()};
    // The line stays on the prompt's row, with the last column left for the cursor.
    line_editor_.start(static_cast<std::size_t>(Screen::COLUMNS - prompt.column));
    for (;;) {
        draw(&prompt);
        const Input input = next_input(waiting_task_ ? WAITING_TASK_MILLISECONDS : -1);
        if (input.kind == InputKind::Ended) {
            return std::nullopt;
        }
        if (input.kind == InputKind::Nothing) {
            waiting_task_();
            continue;
        }
        if (input.kind == InputKind::Resumed) {
            continue;  // nothing to see while editing
        }
        const bool special = input.kind == InputKind::Special;
        if (!special && input.code == ESCAPE) {
            skip_escape_sequence();
            continue;
        }
        const LineEditor::Key key = special ? special_edit_key(input.code) : edit_key(input.code);
        switch (line_editor_.press(key, static_cast<char>(input.code))) {
            case LineEditor::Outcome::Editing:
                break;
            case LineEditor::Outcome::InputEnded:
                return std::nullopt;
            case LineEditor::Outcome::Entered:
                return line_editor_.text();
        }
    }
}

bool CursesTerminal::redrawn_for(const Input& input) {
    const bool resized = input.kind == InputKind::Special && input.code == KEY_RESIZE;
    if (input.kind != InputKind::Resumed && !resized) {
        return false;
    }
    draw();
    return true;
}

std::string CursesTerminal::poll_key() {
    draw_if_changed();
    for (;;) {
        const Input input = next_input(0);
        if (redrawn_for(input)) {
            continue;
        }
        switch (input.kind) {
            case InputKind::Nothing:
                return "";
            case InputKind::Ended:
                return "\r";  // what runs stops, and the next prompt finds the input ended
            case InputKind::Special:
                return SPECIAL_KEY;
            case InputKind::Resumed:
            case InputKind::Byte:
                break;
        }
        if (input.code == '\n' || input.code == '\r') {
            return "\r";
        }
        if (input.code == ESCAPE) {
            skip_escape_sequence();
            return SPECIAL_KEY;  // one key, as the library's own sequences are
        }
        if (input.code < 128) {
            return std::string(1, static_cast<char>(input.code));
        }
        skip_rest_of_character();
        return "?";
    }
}

void CursesTerminal::wait_for_key(double seconds) {
    draw_if_changed();
    if (waiting_key_) {
        return;
    }
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration<double>(seconds);
    for (;;) {
        const auto remaining = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (remaining.count() <= 0) {
            return;
        }
        const Input input = next_input(static_cast<int>(remaining.count()));
        if (redrawn_for(input)) {
            continue;
        }
        if (input.kind == InputKind::Nothing || input.kind == InputKind::Ended) {
            return;  // the time is up, or there is nothing left to wait for
        }
        waiting_key_ = input;
        return;
    }
}

// Straight to the terminal, past the curses library, which the speaker's thread must not touch.
void CursesTerminal::bell() {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\a", 1);
}

}  // namespace torvex
