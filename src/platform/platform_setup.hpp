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

// The terminal backend when stdin and stdout are terminals and force_plain is false, else plain.
// Installs the handlers that restore the terminal on Ctrl-C, SIGTERM, SIGHUP and fatal signals.
// Speech talks when speech.on is set and a sound device and the voice can be had.
std::unique_ptr<Platform> open_platform(bool force_plain, const SpeechChoice& speech = {});

}  // namespace torvex
