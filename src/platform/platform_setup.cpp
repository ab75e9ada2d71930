// Picks the backends for a real run and wires them behind the Console.
#include "platform/platform_setup.hpp"

#include <unistd.h>

#include <clocale>
#include <iostream>

#include "platform/curses_terminal.hpp"
#include "platform/descriptor_input.hpp"
#include "platform/device_printer.hpp"
#include "platform/muted_error_stream.hpp"
#include "platform/plain_terminal.hpp"
#include "platform/speaker.hpp"
#include "platform/system_clock.hpp"
#include "platform/terminal_restore.hpp"
#include "platform/window_size.hpp"

namespace torvex {

namespace {

// A window that stays smaller than the screen, once asked to grow, gets plain text, so that the
// game can be played in it; the notice says why.
std::string small_window_notice() {
    request_window_size(Screen::ROWS, Screen::COLUMNS);
    const std::optional<WindowSize> size = window_size();
    if (!size || (size->rows >= Screen::ROWS && size->columns >= Screen::COLUMNS)) {
        return "";
    }
    return "This window is " + std::to_string(size->columns) + " x " + std::to_string(size->rows) +
           ", smaller than " + std::to_string(Screen::COLUMNS) + " x " +
           std::to_string(Screen::ROWS) + ": the game is played in plain text";
}

// notice is set when the full screen was wanted but the window is too small for it.
std::unique_ptr<Terminal> open_terminal(const PlatformOptions& options, std::istream& input,
                                        std::string& notice) {
    const bool input_is_terminal = isatty(STDIN_FILENO) != 0;
    const bool output_is_terminal = isatty(STDOUT_FILENO) != 0;
    if (input_is_terminal && output_is_terminal && !options.force_plain && !options.brief) {
        notice = small_window_notice();
        if (notice.empty()) {
            if (std::unique_ptr<CursesTerminal> terminal = CursesTerminal::open()) {
                return terminal;
            }
        }
    }
    // Only the character set: numbers and everything else keep the C library's defaults.
    std::setlocale(LC_CTYPE, "");
    PlainTerminalSetup setup;
    setup.input_descriptor = STDIN_FILENO;
    setup.input_is_terminal = input_is_terminal;
    setup.output_is_terminal = output_is_terminal;
    setup.brief = options.brief;
    setup.charset = locale_charset();
    return std::make_unique<PlainTerminal>(input, std::cout, setup);
}

// Members are destroyed in reverse order: the Console first, so that the terminal is given back
// only when nothing can draw on it any more, and the printer last, since closing it may wait for
// a printer command to finish, which the user should not watch on a frozen screen.
class RunningPlatform : public Platform {
  public:
    explicit RunningPlatform(const PlatformOptions& options)
        : input_(&input_buffer_),
          terminal_(open_terminal(options, input_, start_notice_)),
          // Only a person at a terminal types a line in answer to what is being said.
          speaker_(open_speaker(*terminal_, options.speech, isatty(STDIN_FILENO) != 0)),
          console_(*terminal_, *speaker_, clock_, printer_) {
        console_.set_brief(options.brief);
        terminal_->set_notice_listener([this](std::string_view text) { speaker_->speak(text); });
        if (!start_notice_.empty()) {
            console_.announce(start_notice_);
        }
    }

    Console& console() override { return console_; }

  private:
    std::string start_notice_;  // set while the terminal is chosen
    DevicePrinter printer_;
    DescriptorInput input_buffer_{STDIN_FILENO};
    std::istream input_;
    std::unique_ptr<Terminal> terminal_;
    SystemClock clock_;
    std::unique_ptr<SoundSpeaker> speaker_;
    Console console_;
};

}  // namespace

std::unique_ptr<Platform> open_platform(const PlatformOptions& options) {
    // Installed before the terminal is taken over, so that a signal at any moment restores it.
    install_signal_handlers();
    // Before anything else is opened, so that a low limit of descriptors leaves these two to it.
    prepare_error_muting();
    return std::make_unique<RunningPlatform>(options);
}

}  // namespace torvex
