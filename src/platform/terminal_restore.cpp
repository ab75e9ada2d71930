// The signal side of the console: everything a handler needs is prepared in plain static storage
// beforehand, because a handler may only make async-signal-safe calls. The requests to end and to
// repaint are only noted here; the main flow acts on them.
#include "platform/terminal_restore.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace torvex {

namespace {

constexpr std::size_t MAX_LEAVE_SEQUENCE = 256;
constexpr std::size_t HANDLER_STACK_SIZE = 64 * 1024;
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// SIGXCPU is what a limit of processor time (ulimit -t) ends the program with.
constexpr int FATAL_SIGNALS[] = {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGXCPU};

volatile std::sig_atomic_t restore_armed = 0;
volatile std::sig_atomic_t ending_signal = 0;
volatile std::sig_atomic_t continued = 0;
termios saved_settings{};
pthread_t main_thread;
char leave_sequence_bytes[MAX_LEAVE_SEQUENCE];
std::size_t leave_sequence_length = 0;

void restore_terminal_now() {
    if (restore_armed != 0) {
        restore_armed = 0;
        [[maybe_unused]] const ssize_t ignored =
            write(STDOUT_FILENO, leave_sequence_bytes, leave_sequence_length);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    }
}

void restore_and_reraise(int signal_number) {
    restore_terminal_now();
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// Without SA_RESTART, so that a blocking read returns and the main flow sees the request. A signal
// that lands on another thread (the speaker's) is passed on to the main one, whose read it must
// interrupt.
void note_end_request(int signal_number) {
    if (!pthread_equal(pthread_self(), main_thread)) {
        pthread_kill(main_thread, signal_number);
        return;
    }
    if (ending_signal != 0) {
        restore_and_reraise(signal_number);  // the user insists
    }
    ending_signal = signal_number;
}

void note_continue(int) {
    continued = 1;
}

// A stack overflow leaves no room on the program's own stack for the handler.
void give_handlers_a_stack() {
    static char handler_stack[HANDLER_STACK_SIZE];
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    sigaltstack(&stack, nullptr);
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags | SA_ONSTACK;
    sigaction(signal_number, &action, nullptr);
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
    main_thread = pthread_self();
    give_handlers_a_stack();
    for (const int signal_number : ENDING_SIGNALS) {
        install(signal_number, note_end_request, 0);
    }
    for (const int signal_number : FATAL_SIGNALS) {
        install(signal_number, restore_and_reraise, SA_RESETHAND | SA_NODEFER);
    }
    install(SIGCONT, note_continue, SA_RESTART);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);  // a file grown to the user's limit fails its write instead
}

int end_signal() {
    return ending_signal;
}

bool take_continue_signal() {
    const bool was_continued = continued != 0;
    continued = 0;
    return was_continued;
}

void finish_by_end_signal() {
    const int signal_number = ending_signal;
    if (signal_number != 0) {
        signal(signal_number, SIG_DFL);
        raise(signal_number);
    }
}

}  // namespace torvex
