// Fuzzes the full-screen terminal backend: the input's bytes are typed, as they are, at a
// pseudo-terminal on which the program runs a whole session, and the terminal is hung up once
// the program has read them all. Every byte reaches the curses library's key decoding and the line
// reader: invalid UTF-8, lone lead bytes, escape sequences, control bytes.
//
// A byte 0xFE is not typed (no UTF-8 text holds it): it resizes the window, to 60 x 20 and back
// to 80 x 25 in turn. To keep each run short the search depth is held at 1 before every prompt,
// and pauses last at most a few milliseconds.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "board/move_generation.hpp"
#include "board/state_check.hpp"
#include "console/command_loop.hpp"
#include "platform/curses_terminal.hpp"
#include "platform/device_printer.hpp"
#include "platform/speaker.hpp"
#include "platform/system_clock.hpp"

namespace {

constexpr std::uint8_t RESIZE_BYTE = 0xFE;
constexpr double LONGEST_PAUSE_SECONDS = 0.005;
constexpr int FUZZ_DEPTH = 1;

std::filesystem::path working_directory;
std::filesystem::path fuzzer_directory;

// The curses terminal with the program's pauses cut short.
class QuickTerminal : public torvex::Terminal {
  public:
    explicit QuickTerminal(torvex::Terminal& terminal) : terminal_(terminal) {}
    void text_printed(const torvex::Screen& screen, std::string_view text, bool end) override {
        terminal_.text_printed(screen, text, end);
    }
    void cursor_moved(const torvex::Screen& screen, bool row_changed) override {
        terminal_.cursor_moved(screen, row_changed);
    }
    void screen_cleared(const torvex::Screen& screen) override { terminal_.screen_cleared(screen); }
    void cells_blanked(const torvex::Screen& screen) override { terminal_.cells_blanked(screen); }
    std::optional<std::string> read_line(const torvex::Screen& screen) override {
        return terminal_.read_line(screen);
    }
    std::string poll_key() override { return terminal_.poll_key(); }
    void wait_for_key(double seconds) override {
        terminal_.wait_for_key(std::min(seconds, LONGEST_PAUSE_SECONDS));
    }
    void bell() override {}

  private:
    torvex::Terminal& terminal_;
};

class SilentSpeaker : public torvex::Speaker {
  public:
    void beep() override {}
    void tone(int, double) override {}
    bool plays_tones() const override { return false; }
    void speak(std::string_view) override {}
    void stop_speaking() override {}
    std::string take_notice() override { return ""; }
};

void resize(int master, bool small) {
    winsize size{};
    size.ws_row = small ? 20 : 25;
    size.ws_col = small ? 60 : 80;
    ioctl(master, TIOCSWINSZ, &size);
}

// The user at the other end of the terminal: types the input once the program has taken the
// terminal, takes whatever is shown, and hangs up once the program has read every byte. Before
// the program takes it the terminal is still in line mode, where a line not yet ended (or erased
// by a control byte) counts as nothing to read: the user would hang up before the program starts.
void type_and_hang_up(int master, int terminal, std::string_view input,
                      const std::atomic<bool>& session_started,
                      const std::atomic<bool>& session_over) {
    bool small = false;
    char shown[4096];
    const auto take_output = [&] {
        while (read(master, shown, sizeof shown) > 0) {
        }
    };
    while (!session_started) {
        take_output();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const char byte : input) {
        if (static_cast<std::uint8_t>(byte) == RESIZE_BYTE) {
            small = !small;
            resize(master, small);
            continue;
        }
        while (write(master, &byte, 1) != 1 && !session_over) {
            take_output();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (int waiting = 1; waiting > 0 && !session_over;) {
        take_output();
        ioctl(terminal, FIONREAD, &waiting);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    take_output();
    close(master);
}

void check_before_prompt(torvex::GameState& state) {
    const std::string fault = torvex::check_state(state);
    if (!fault.empty()) {
        std::fprintf(stderr, "State check failed: %s\n", fault.c_str());
        std::abort();
    }
    state.search_depth = std::min(state.search_depth, FUZZ_DEPTH);
}

void enter_working_directory() {
    for (const auto& entry : std::filesystem::directory_iterator(working_directory)) {
        std::filesystem::remove_all(entry.path());
    }
    std::ofstream(working_directory / "torvex.ini", std::ios::binary) << "Y\r\nN\r\nN\r\n1\r\n";
    std::filesystem::current_path(working_directory);
}

void remove_working_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(working_directory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/torvex-fuzz-terminal-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("torvex fuzz: working directory");
        std::abort();
    }
    working_directory = pattern;
    fuzzer_directory = std::filesystem::current_path();
    std::atexit(remove_working_directory);
    setenv("TERM", "xterm", 1);
    setenv("TORVEX_PRINTER", (working_directory / "printer.txt").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    int master = -1;
    int terminal = -1;
    winsize window{};
    window.ws_row = 25;
    window.ws_col = 80;
    if (openpty(&master, &terminal, nullptr, nullptr, &window) != 0) {
        std::perror("torvex fuzz: pseudo-terminal");
        std::abort();
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Without flow control, a Ctrl-S in the input would stop the output until a Ctrl-Q that may
    // never come; so the program receives it as a key.
    termios settings{};
    tcgetattr(terminal, &settings);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(terminal, TCSANOW, &settings);
    // The backend drives the program's standard input and output, as in a real run.
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    enter_working_directory();

    std::atomic<bool> session_started = false;
    std::atomic<bool> session_over = false;
    std::thread user(type_and_hang_up, master, terminal,
                     std::string_view(reinterpret_cast<const char*>(data), size),
                     std::cref(session_started), std::cref(session_over));
    {
        std::unique_ptr<torvex::CursesTerminal> curses = torvex::CursesTerminal::open();
        if (!curses) {
            std::fputs("torvex fuzz: the terminal cannot be driven\n", stderr);
            std::abort();
        }
        session_started = true;
        QuickTerminal quick(*curses);
        SilentSpeaker speaker;
        torvex::SystemClock clock;
        torvex::DevicePrinter printer;
        torvex::Console console(quick, speaker, clock, printer);
        try {
            torvex::run_console_game(console, "", check_before_prompt);
        } catch (const torvex::MoveListOverflow&) {
            // The program's own end for a full move list.
        }
    }
    session_over = true;
    user.join();
    close(terminal);
    std::filesystem::current_path(fuzzer_directory);
    return 0;
}
