/*
 * Runs the built program on a pseudo-terminal and drives it as a user at the keyboard would. The
 * constructor forks it and keeps the master side here; the other methods type, resize, signal and
 * wait. While waiting they keep calling read_output(), which gathers what the program prints,
 * since a terminal nobody reads would fill up and block it. finished_ records that the process has
 * been reaped, and master_ is -1 after hang_up().
 */
#include "support/pty_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

#include "support/stack_limit.hpp"

namespace torvex::testing {

namespace {

constexpr auto KEY_PAUSE = std::chrono::milliseconds(80);

}  // namespace

PtyProgram::PtyProgram(const std::string& directory, const PtyOptions& options) {
    const char* binary = std::getenv("TORVEX_TEST_BINARY");
    if (binary == nullptr) {
        return;
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    // The child gets the terminal as its controlling one and as its standard input, output and
    // errors, already at the asked size when it starts.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        std::vector<char*> arguments{const_cast<char*>(binary)};
        for (const std::string& argument : options.arguments) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        std::vector<std::string> environment{"TERM=xterm"};
        environment.insert(environment.end(), options.environment.begin(),
                           options.environment.end());
        if (options.stack_limit_kb > 0) {
            limit_stack_for_exec(options.stack_limit_kb, arguments.data(), environment);
        } else {
            for (const std::string& setting : environment) {
                // putenv keeps the pointer instead of copying, which holds because environment
                // lives until the exec. A TERM among the options comes later and replaces xterm.
                putenv(const_cast<char*>(setting.c_str()));
            }
        }
        if (options.processor_seconds > 0) {
            const auto seconds = static_cast<rlim_t>(options.processor_seconds);
            // At the soft limit the program gets SIGXCPU, and at the hard one, 60 s of processor
            // time later, SIGKILL: 5 gives 5 and 65.
            const rlimit limit{seconds, seconds + 60};
            setrlimit(RLIMIT_CPU, &limit);
        }
        if (chdir(directory.c_str()) == 0) {
            execv(binary, arguments.data());
        }
        _exit(127);
    }
    if (pid_ > 0) {
        // Lets the read loop end once the output is drained, and a write return when the terminal
        // takes no more input.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
}

PtyProgram::~PtyProgram() {
    // The number of a reaped process may belong to another one by now, so it is signalled only
    // while unreaped.
    if (pid_ > 0 && !finished_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void PtyProgram::read_output(int timeout_milliseconds) {
    if (master_ < 0) {
        return;
    }
    pollfd request{master_, POLLIN, 0};
    if (poll(&request, 1, timeout_milliseconds) <= 0) {
        return;
    }
    char buffer[4096];
    for (ssize_t count = read(master_, buffer, sizeof buffer); count > 0;
         count = read(master_, buffer, sizeof buffer)) {
        output_.append(buffer, static_cast<std::size_t>(count));
    }
}

void PtyProgram::type(const std::string& bytes) {
    for (std::size_t written = 0; written < bytes.size() && master_ >= 0;) {
        const ssize_t count = write(master_, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else {
            read_output(10);  // the program may be waiting for its output to be taken
        }
    }
    const auto until = std::chrono::steady_clock::now() + KEY_PAUSE;
    while (std::chrono::steady_clock::now() < until) {
        read_output(10);
    }
}

void PtyProgram::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the program receives SIGWINCH
    type("");
}

void PtyProgram::send(int signal_number) {
    kill(pid_, signal_number);
}

void PtyProgram::hang_up() {
    close(master_);
    // Turns read_output() into a no-op and keeps the destructor from closing the number again.
    master_ = -1;
}

// Text already gathered counts, so pass the output's earlier length as from to wait for a new
// occurrence.
bool PtyProgram::wait_for_output(const std::string& text, std::chrono::milliseconds limit,
                                 std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(text, from) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        read_output(20);
    }
    return output_.find(text, from) != std::string::npos;
}

std::optional<int> PtyProgram::wait_for_end(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            finished_ = true;
            read_output(0);
            return status;
        }
        // After hang_up() read_output() returns at once, and without the sleep this loop would
        // spin.
        if (master_ >= 0) {
            read_output(20);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return std::nullopt;
}

bool PtyProgram::wait_for_stop(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_) {
            // The same call also reports a program that ended; it is then reaped, and the answer
            // is false, as on a timeout.
            finished_ = !WIFSTOPPED(status);
            read_output(0);  // all it wrote is in the terminal's buffer by now
            return !finished_;
        }
        read_output(20);
    }
    return false;
}

bool PtyProgram::terminal_restored() const {
    termios settings{};
    // The master sees the settings the program left on its side; both flags have to be on, so echo
    // alone is not enough.
    return master_ >= 0 && tcgetattr(master_, &settings) == 0 &&
           (settings.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

void PtyProgram::set_line_mode_with_echo() {
    termios settings{};
    tcgetattr(master_, &settings);
    settings.c_lflag |= ICANON | ECHO;
    tcsetattr(master_, TCSANOW, &settings);
}

}  // namespace torvex::testing
