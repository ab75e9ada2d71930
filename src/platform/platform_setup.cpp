// Picks the backends for a real run and wires them behind the Console.
#include "platform/platform_setup.hpp"

#include <unistd.h>

#include <clocale>
#include <iostream>

#include "platform/curses_terminal.hpp"
#include "platform/descriptor_input.hpp"
#include "platform/device_printer.hpp"
#include "platform/plain_terminal.hpp"
#include "platform/speaker.hpp"
#include "platform/system_clock.hpp"
#include "platform/terminal_restore.hpp"

namespace torvex {

namespace {

std::unique_ptr<Terminal> open_terminal(const PlatformOptions& options, std::istream& input) {
    const bool input_is_terminal = isatty(STDIN_FILENO) != 0;
    const bool output_is_terminal = isatty(STDOUT_FILENO) != 0;
    if (input_is_terminal && output_is_terminal && !options.force_plain && !options.brief) {
        if (std::unique_ptr<CursesTerminal> terminal = CursesTerminal::open()) {
            return terminal;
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
          terminal_(open_terminal(options, input_)),
          // Only a person at a terminal types a line in answer to what is being said.
          speaker_(open_speaker(*terminal_, options.speech, isatty(STDIN_FILENO) != 0)),
          console_(*terminal_, *speaker_, clock_, printer_) {
        console_.set_brief(options.brief);
    }

    Console& console() override { return console_; }

  private:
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
    return std::make_unique<RunningPlatform>(options);
}

}  // namespace torvex
