// The signal side of restoring the terminal: everything the handler needs is prepared in plain
// static storage beforehand, because a handler may only make async-signal-safe calls.
#include "platform/terminal_restore.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace torvex {

namespace {

constexpr std::size_t MAX_LEAVE_SEQUENCE = 256;

volatile std::sig_atomic_t restore_armed = 0;
termios saved_settings{};
char leave_sequence_bytes[MAX_LEAVE_SEQUENCE];
std::size_t leave_sequence_length = 0;

void restore_and_reraise(int signal_number) {
    if (restore_armed != 0) {
        restore_armed = 0;
        [[maybe_unused]] const ssize_t ignored =
            write(STDOUT_FILENO, leave_sequence_bytes, leave_sequence_length);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    }
    // SA_RESETHAND has already put back the default action.
    raise(signal_number);
}

}  // namespace

void arm_terminal_restore(const termios& original_settings, std::string_view leave_sequence) {
    restore_armed = 0;
    saved_settings = original_settings;
    leave_sequence_length = std::min(leave_sequence.size(), MAX_LEAVE_SEQUENCE);
    std::copy_n(leave_sequence.begin(), leave_sequence_length, leave_sequence_bytes);
    restore_armed = 1;
}

void disarm_terminal_restore() {
    restore_armed = 0;
}

void install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signal_number :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(signal_number, &action, nullptr);
    }
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace torvex
