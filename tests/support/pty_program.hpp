// The built program run in a pseudo-terminal (of 80 x 25 unless asked otherwise), as a user at a
// terminal runs it: bytes typed at the keyboard, the window resized, signals sent, the terminal
// hung up. The binary's path comes from TORVEX_TEST_BINARY.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace torvex::testing {

struct PtyOptions {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // "NAME=value", set on top of TERM=xterm
    // The program's own stack, on top of its arguments and with only the environment above; 0:
    // the limit and environment of the test.
    long stack_limit_kb = 0;
    // A soft limit of processor time in seconds (the hard one well above it); 0: none.
    long processor_seconds = 0;
    // The window's size at the start.
    int rows = 25;
    int columns = 80;
};

class PtyProgram {
  public:
    PtyProgram(const std::string& directory, const PtyOptions& options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Types the bytes, then gives the program a moment, as a person's keys come.
    void type(const std::string& bytes);
    void resize(int rows, int columns);
    void send(int signal_number);
    // Closes the terminal's other end, as closing the window does.
    void hang_up();
    // Until the program has written the text (after the first `from` bytes of its output) or the
    // time is up; true when it has.
    bool wait_for_output(const std::string& text, std::chrono::milliseconds limit,
                         std::size_t from = 0);
    // The wait status, or nothing while the program runs after the limit.
    std::optional<int> wait_for_end(std::chrono::milliseconds limit);
    // Until the program has stopped (a stop signal is acted on only when the program next runs)
    // and everything it wrote before has been taken; false when the time is up first.
    bool wait_for_stop(std::chrono::milliseconds limit);
    // True when the terminal is back in the line mode with echo that the shell expects.
    bool terminal_restored() const;
    void set_line_mode_with_echo();
    const std::string& output() const { return output_; }

  private:
    void read_output(int timeout_milliseconds);

    pid_t pid_ = -1;
    int master_ = -1;
    bool finished_ = false;
    std::string output_;
};

}  // namespace torvex::testing
