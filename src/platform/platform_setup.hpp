// Choosing and wiring the backends for a real run: the terminal (ncursesw) or plain backend, the
// speaker, the system clock and the printer.
#pragma once

#include <memory>

#include "platform/console.hpp"
#include "platform/speech.hpp"

namespace torvex {

// Owns the backends behind a Console for the program's run; destroying it restores the terminal.
class Platform {
  public:
    virtual ~Platform() = default;
    virtual Console& console() = 0;
};

struct PlatformOptions {
    bool force_plain = false;
    // Plain and brief (Console::brief): what a reader who takes the text line by line needs.
    bool brief = false;
    // Speech talks when speech.on is set and a sound device and the voice can be had.
    SpeechChoice speech;
};

// The terminal backend when stdin and stdout are terminals, the terminal can put the cursor
// anywhere and clear the screen, and neither option asks for plain text; else plain, in the
// character set of the locale. Installs the handlers that restore the terminal on Ctrl-C,
// SIGTERM, SIGHUP and fatal signals.
std::unique_ptr<Platform> open_platform(const PlatformOptions& options);

}  // namespace torvex
