// Putting the terminal back when the program is stopped by a signal or crashes, so that the
// user's shell is never left without echo, in the alternate screen or with a hidden cursor.
#pragma once

#include <termios.h>

#include <string_view>

namespace torvex {

// Remembers the terminal's settings from before the program changed them and the control
// sequence that leaves full-screen mode, for the signal handlers.
void arm_terminal_restore(const termios& original_settings, std::string_view leave_sequence);
// The terminal has been given back in the ordinary way; the handlers leave it alone.
void disarm_terminal_restore();

// Ctrl-C, SIGTERM, SIGHUP and the fatal signals restore the terminal (when armed), then take
// their default action. A dead printer command (SIGPIPE) is ignored; its write fails instead.
void install_signal_handlers();

}  // namespace torvex
