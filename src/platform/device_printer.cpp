// Printing to a device, file or command; every line goes out at once so that the paper follows the
// game.
#include "platform/device_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/terminal_restore.hpp"

extern char** environ;

namespace torvex {

namespace {

constexpr const char* DEFAULT_PRINTER = "/dev/lp0";
constexpr auto QUIET_WAIT = std::chrono::milliseconds(300);
constexpr auto WAIT_STEP = std::chrono::milliseconds(20);
constexpr auto START_CHECK = std::chrono::milliseconds(100);
constexpr std::size_t MAX_SHOWN_ERRORS = 4000;

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool has_ended(pid_t process) {
    int status = 0;
    return waitpid(process, &status, WNOHANG) == process;
}

}  // namespace

DevicePrinter::DevicePrinter() {
    const char* setting = std::getenv("TORVEX_PRINTER");
    is_default_device_ = setting == nullptr || *setting == '\0';
    target_ = is_default_device_ ? DEFAULT_PRINTER : setting;
    if (target_.front() == '|') {
        is_command_ = true;
        target_.erase(0, 1);
    }
}

DevicePrinter::~DevicePrinter() {
    close();
    wait_for_commands();
    show_command_errors();
}

// The command runs under the shell with the text on its standard input and its error output in
// an unnamed file, which is shown when the program ends. SIGPIPE gets its default action back,
// since this program ignores it.
bool DevicePrinter::start_command() {
    if (command_errors_ == nullptr) {
        command_errors_ = std::tmpfile();
    }
    int pipe_ends[2];
    if (command_errors_ == nullptr || pipe2(pipe_ends, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(command_errors_), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const char* arguments[] = {"sh", "-c", target_.c_str(), nullptr};
    pid_t process = -1;
    const int failed = posix_spawn(&process, "/bin/sh", &actions, &attributes,
                                   const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_ends[0]);
    if (failed != 0) {
        ::close(pipe_ends[1]);
        return false;
    }
    command_ = process;
    command_input_ = pipe_ends[1];
    command_is_new_ = true;
    started_commands_.push_back(process);
    return true;
}

bool DevicePrinter::open() {
    if (is_command_) {
        return command_input_ >= 0 || start_command();
    }
    if (!device_.is_open()) {
        // A missing port must fail rather than turn into a plain file of that name.
        device_.open(target_, is_default_device_ ? FileMode::AppendExisting : FileMode::Append);
    }
    return device_.is_open();
}

void DevicePrinter::close() {
    device_.close();
    if (command_input_ >= 0) {
        ::close(command_input_);  // the command sees the end of its input
    }
    command_input_ = -1;
    command_ = -1;
}

bool DevicePrinter::still_printing() {
    if (command_ < 0 || !has_ended(command_)) {
        return true;
    }
    std::erase(started_commands_, command_);
    close();
    return false;
}

// A command that cannot run at all (not installed, a typing error) ends within moments of its
// first text: the print that started it reports the failure, not some later one.
bool DevicePrinter::command_survives_start() {
    const auto deadline = std::chrono::steady_clock::now() + START_CHECK;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!still_printing()) {
            return false;
        }
        std::this_thread::sleep_for(WAIT_STEP / 4);
    }
    return true;
}

bool DevicePrinter::print(std::string_view text, bool line_end) {
    if (!open()) {
        return false;
    }
    std::string bytes(text);
    if (line_end) {
        bytes += "\r\n";
    }
    const bool starting = is_command_ && command_is_new_;
    bool written = is_command_ ? still_printing() && write_all(command_input_, bytes)
                               : device_.write_entry(bytes);
    if (written && starting) {
        command_is_new_ = false;
        written = command_survives_start();
    }
    if (!written) {
        // A later attempt, after the user switched printing on again, starts afresh.
        close();
    }
    return written;
}

// Runs after the terminal has been given back. A signal that ends the program stops the wait; the
// commands then finish on their own.
void DevicePrinter::wait_for_commands() {
    const auto quiet_until = std::chrono::steady_clock::now() + QUIET_WAIT;
    bool told = false;
    while (!started_commands_.empty() && end_signal() == 0) {
        std::erase_if(started_commands_, has_ended);
        if (started_commands_.empty()) {
            break;
        }
        if (!told && std::chrono::steady_clock::now() >= quiet_until) {
            std::fputs("torvex: waiting for the printer command to finish\n", stderr);
            told = true;
        }
        std::this_thread::sleep_for(WAIT_STEP);
    }
}

// What the commands wrote to their error output, with control bytes other than line ends shown as
// '?', so that nothing in it can change the terminal.
void DevicePrinter::show_command_errors() {
    if (command_errors_ == nullptr) {
        return;
    }
    std::rewind(command_errors_);
    std::string shown;
    for (int c = std::fgetc(command_errors_); c != EOF && shown.size() < MAX_SHOWN_ERRORS;
         c = std::fgetc(command_errors_)) {
        shown += (c < ' ' && c != '\n' && c != '\t') || c == 127 ? '?' : static_cast<char>(c);
    }
    std::fclose(command_errors_);
    command_errors_ = nullptr;
    if (!shown.empty()) {
        std::fputs(("torvex: the printer command reported:\n" + shown).c_str(), stderr);
        if (shown.back() != '\n') {
            std::fputc('\n', stderr);
        }
    }
}

}  // namespace torvex
