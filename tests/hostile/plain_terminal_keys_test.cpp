// `torvex --plain` on a pseudo-terminal, as a person at a terminal runs it: any key stops the
// computer's thinking, and the terminal is back in line mode at every prompt and after every way
// out. The binary's path comes from TORVEX_TEST_BINARY.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

using std::chrono::steady_clock;

constexpr auto WAIT_LIMIT = std::chrono::seconds(20);
// From here the computer thinks for far longer than a test waits.
const std::string LONG_SEARCH_FEN =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1";

// The program with a pseudo-terminal as its controlling terminal, input and output.
class TerminalSession {
  public:
    explicit TerminalSession(const std::string& directory) {
        const char* binary = std::getenv("TORVEX_TEST_BINARY");
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (binary == nullptr || master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            return;
        }
        const std::string slave_name = ptsname(master_);
        // Kept open here, so that the terminal's settings can still be read after the end.
        slave_ = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            const int terminal = open(slave_name.c_str(), O_RDWR);  // becomes the controlling one
            if (terminal < 0 || chdir(directory.c_str()) != 0) {
                _exit(127);
            }
            dup2(terminal, STDIN_FILENO);
            dup2(terminal, STDOUT_FILENO);
            dup2(terminal, STDERR_FILENO);
            execl(binary, binary, "--plain", "--fen", LONG_SEARCH_FEN.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~TerminalSession() {
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(slave_);
        close(master_);
    }

    bool started() const { return pid_ > 0 && slave_ >= 0; }

    void type(const std::string& text) {
        [[maybe_unused]] const ssize_t written = write(master_, text.data(), text.size());
    }

    // Reads the output until it holds the text after everything read so far waited for; false
    // when it does not come in time.
    bool wait_for(const std::string& text) {
        const auto deadline = steady_clock::now() + WAIT_LIMIT;
        while (output_.find(text, seen_) == std::string::npos) {
            if (steady_clock::now() >= deadline) {
                return false;
            }
            read_some(100);
        }
        seen_ = output_.find(text, seen_) + text.size();
        return true;
    }

    // True when the terminal reads whole echoed lines, as a shell leaves it.
    bool in_line_mode() const {
        termios settings{};
        return tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & ICANON) != 0 &&
               (settings.c_lflag & ECHO) != 0;
    }

    void send(int signal_number) { kill(pid_, signal_number); }

    std::optional<int> wait_for_end() {
        const auto deadline = steady_clock::now() + WAIT_LIMIT;
        while (steady_clock::now() < deadline) {
            read_some(20);  // a full terminal would hold the program up
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                return status;
            }
        }
        return std::nullopt;
    }

    const std::string& output() const { return output_; }

  private:
    bool read_some(int timeout_milliseconds) {
        pollfd request{master_, POLLIN, 0};
        if (poll(&request, 1, timeout_milliseconds) <= 0) {
            return false;
        }
        char bytes[4096];
        const ssize_t count = read(master_, bytes, sizeof bytes);
        if (count <= 0) {
            return false;
        }
        output_.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool finished_ = false;
    std::string output_;
    std::size_t seen_ = 0;
};

class PlainTerminalKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n9\r\n");
    }

    // Starts the computer thinking, then waits until it polls for keys in key mode.
    void start_thinking(TerminalSession& session) {
        ASSERT_TRUE(session.wait_for(" Your Input: "));
        session.type("CM\n");
        ASSERT_TRUE(session.wait_for(" 2 ")) << session.output();  // the second iteration
        ASSERT_FALSE(session.in_line_mode()) << "keys are read one at a time while it thinks";
    }

    TemporaryDirectory directory;
};

TEST_F(PlainTerminalKeys, AnyKeyStopsTheSearchAndLineModeComesBackForThePrompt) {
    TerminalSession session(directory.path());
    ASSERT_TRUE(session.started());
    start_thinking(session);

    session.type("x");  // no Enter
    ASSERT_TRUE(session.wait_for(" Computation interrupted!")) << session.output();
    ASSERT_TRUE(session.wait_for(" Your Input: "));
    EXPECT_TRUE(session.in_line_mode());

    // What is typed after the key that stops the computer begins the next line, shown as typed.
    session.type("CM\n");
    ASSERT_TRUE(session.wait_for(" 2 ")) << session.output();
    session.type("xNG\n");
    ASSERT_TRUE(session.wait_for(" Computation interrupted!")) << session.output();
    ASSERT_TRUE(session.wait_for(" Your Input: NG")) << session.output();
    ASSERT_TRUE(session.wait_for(" New Game")) << session.output();
    EXPECT_TRUE(session.in_line_mode());

    session.type("EN\n");
    const std::optional<int> status = session.wait_for_end();
    ASSERT_TRUE(status.has_value()) << session.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(session.in_line_mode());
}

TEST_F(PlainTerminalKeys, SignalWhileKeysAreReadLeavesTheTerminalInLineMode) {
    TerminalSession session(directory.path());
    ASSERT_TRUE(session.started());
    start_thinking(session);

    session.send(SIGTERM);
    const std::optional<int> status = session.wait_for_end();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_TRUE(session.in_line_mode());
}

}  // namespace
}  // namespace torvex::testing
