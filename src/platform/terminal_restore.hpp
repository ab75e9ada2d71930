// The program's signals at the console: putting the terminal back when the program is stopped by
// a signal or crashes, so that the user's shell is never left without echo, in the alternate
// screen or with a hidden cursor; and the requests to end or to repaint that signals bring, which
// the main flow obeys at its next look at the keyboard.
#pragma once

#include <termios.h>

#include <string_view>

namespace torvex {

// Remembers the terminal's settings from before the program changed them and the control
// sequence that leaves full-screen mode, for the signal handlers.
void arm_terminal_restore(const termios& original_settings, std::string_view leave_sequence);
// The terminal has been given back in the ordinary way; the handlers leave it alone.
void disarm_terminal_restore();

// The first Ctrl-C, SIGTERM or SIGHUP asks the session to end as EN ends it; a second one of
// them, or a fatal signal, restores the terminal (when armed) and takes the default action at
// once. SIGCONT asks for a repaint. A dead printer command (SIGPIPE) and a file at the user's
// size limit (SIGXFSZ) are ignored; their writes fail instead. The handlers run on a stack of their
// own, so that a stack overflow is caught too.
void install_signal_handlers();

// The signal that asked the session to end, or 0.
int end_signal();
// True once after each SIGCONT: the terminal may have been changed while the program was stopped.
bool take_continue_signal();
// Ends the program by the signal that asked it to end, now that everything is closed; returns
// when no such signal came.
void finish_by_end_signal();

}  // namespace torvex
