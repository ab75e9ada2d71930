// The built program run as a user runs it: sessions piped into `torvex --plain`, and the signals
// that end a session in the middle of a search. The binary's path comes from TORVEX_TEST_BINARY.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_console.hpp"
#include "support/stack_limit.hpp"

namespace torvex::testing {
namespace {

using std::chrono::steady_clock;

constexpr auto SESSION_TIME_LIMIT = std::chrono::seconds(30);
constexpr auto SIGNAL_TIME_LIMIT = std::chrono::seconds(5);
const std::string FAREWELL = ">>>>>>>>>>>>> Torvex v1.76 by Ostrand <<<<<<<<<<<<<";
// Blind mode, the big board, tones, depth 1.
const std::string SETTINGS = "Y\r\nN\r\nN\r\n1\r\n";

// `torvex --plain` and the arguments started in a directory, its input a pipe, its output the
// file out.txt there.
class RunningProgram {
  public:
    // stack_limit_kb: the program's own stack, on top of its arguments, with an empty
    // environment; 0 keeps the test's limit and environment.
    explicit RunningProgram(const std::string& directory,
                            const std::vector<std::string>& arguments = {},
                            long stack_limit_kb = 0) {
        const char* binary = std::getenv("TORVEX_TEST_BINARY");
        if (binary == nullptr) {
            return;
        }
        int input[2];
        if (pipe(input) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            const int output = open((directory + "/out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
            if (chdir(directory.c_str()) != 0 || output < 0) {
                _exit(127);
            }
            dup2(input[0], STDIN_FILENO);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            close(input[1]);
            std::vector<char*> argv{const_cast<char*>(binary), const_cast<char*>("--plain")};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            if (stack_limit_kb > 0) {
                limit_stack_for_exec(stack_limit_kb, argv.data(), {});
            }
            execv(binary, argv.data());
            _exit(127);
        }
        close(input[0]);
        input_ = input[1];
    }

    ~RunningProgram() {
        close_input();
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }

    void type(const std::string& text) {
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t count = write(input_, text.data() + written, text.size() - written);
            if (count <= 0) {
                return;
            }
            written += static_cast<std::size_t>(count);
        }
    }

    // Types the text again and again until the program no longer reads it.
    void type_until_closed(const std::string& text) {
        while (write(input_, text.data(), text.size()) > 0) {
        }
    }

    void close_input() {
        if (input_ >= 0) {
            close(input_);
            input_ = -1;
        }
    }

    void send(int signal_number) { kill(pid_, signal_number); }

    // The wait status, or nothing when the program is still running after the limit.
    std::optional<int> wait_for_end(steady_clock::duration limit) {
        const auto deadline = steady_clock::now() + limit;
        while (steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool finished_ = false;
};

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
        directory.write_file("torvex.ini", SETTINGS);
    }

    // Pipes the whole session in, closes the input and waits for the end.
    std::string run_piped(const std::string& session,
                          const std::vector<std::string>& arguments = {}, long stack_limit_kb = 0) {
        RunningProgram program(directory.path(), arguments, stack_limit_kb);
        EXPECT_TRUE(program.started());
        program.type(session);
        program.close_input();
        const std::optional<int> status = program.wait_for_end(SESSION_TIME_LIMIT);
        EXPECT_TRUE(status.has_value()) << "the session did not end";
        if (status) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        }
        return directory.read_file("out.txt");
    }

    TemporaryDirectory directory;
};

TEST_F(EndToEnd, PipedSessionsEndWithTheFarewell) {
    const struct {
        const char* name;
        std::string session;
        std::string expected;
        std::vector<std::string> arguments = {};
    } cases[]{
        {"a game ended by EN", "e2e4\nd2d4\nPM\nTB\nEV\nEN\n", " REPLY MOVE: "},
        {"a game whose input just ends", "MM\ne2e4\ne7e5\n", " Your Move: Pe7-e5"},
        {"an unfinished editor dialogue", "IP\nY\nKe1\n\n", " Black:"},
        {"input without a final line end", "SD\n3", " Computing depth is 1 "},
        {"CR LF line ends", "SD\r\n2\r\nSD\r\n\r\n", " Computing depth is 2 "},
        {"binary bytes", std::string("\x00\xff\x1b[2J\n\x7f\x80\n\n", 11) + "EN\n",
         " Illegal move or unknown Command"},
        {"a line of 4,096 characters, the longest taken", std::string(4096, 'q') + "\nEN\n",
         " Illegal move or unknown Command"},
        {"a line of 20 MB", std::string(20 << 20, 'q') + "\nEN\n",
         "\nLine too long: 4096 characters at most\n Your Input: EN\n"},
        // A rook each is far from any end of the game: only the end of the input, taken as a
        // key press, stops the play.
        {"computer-computer play when the input ends",
         "CC\n1\n",
         " Computation interrupted!",
         {"--fen", "r7/8/8/4k3/8/8/8/4K2R w - - 0 1"}},
    };
    // The sessions run at once, each in a directory of its own, so that their farewell pauses
    // overlap instead of adding up.
    struct PipedSession {
        TemporaryDirectory directory;
        std::unique_ptr<RunningProgram> program;
    };
    std::vector<std::unique_ptr<PipedSession>> sessions;
    for (const auto& test_case : cases) {
        auto session = std::make_unique<PipedSession>();
        session->directory.write_file("torvex.ini", SETTINGS);
        session->program =
            std::make_unique<RunningProgram>(session->directory.path(), test_case.arguments);
        EXPECT_TRUE(session->program->started()) << test_case.name;
        session->program->type(test_case.session);
        session->program->close_input();
        sessions.push_back(std::move(session));
    }
    for (std::size_t k = 0; k < sessions.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const std::optional<int> status = sessions[k]->program->wait_for_end(SESSION_TIME_LIMIT);
        ASSERT_TRUE(status.has_value()) << "the session did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        const std::string output = sessions[k]->directory.read_file("out.txt");
        EXPECT_NE(output.find(cases[k].expected), std::string::npos) << output;
        EXPECT_NE(output.find(FAREWELL), std::string::npos);
    }
    // Each directory gives back the working directory it found, so they go in reverse order.
    while (!sessions.empty()) {
        sessions.pop_back();
    }
}

// The stack a whole session needs, deep searches included, stays small: the game state lives off
// the stack, and each ply of the search takes little of it.
// The program's start takes about 20 KB of stack in every build; 48 KB leaves it room while a
// game state of 200 KB on the stack would still crash. The machine's environment is not passed
// on, so that its size cannot decide the outcome: the case with 100 KB of variables shows it.
TEST_F(EndToEnd, SessionWithADeepSearchRunsOnASmallStack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need a stack of their own";
#endif
    for (const std::size_t padding : {std::size_t{0}, std::size_t{100 * 1024}}) {
        SCOPED_TRACE(padding);
        setenv("TORVEX_TEST_PADDING", std::string(padding, 'x').c_str(), 1);
        const std::string output = run_piped("SD\n6\ne2e4\nTB\nTB\nPM\nEV\nCM\nEN\n", {}, 48);
        unsetenv("TORVEX_TEST_PADDING");
        EXPECT_NE(output.find(" REPLY MOVE: "), std::string::npos) << output;
        EXPECT_NE(output.find(FAREWELL), std::string::npos);
    }
}

// A signal in the middle of a long search ends the program at once, and the game file holds
// every move played before it.
TEST_F(EndToEnd, SignalDuringSearchEndsPromptlyWithTheGameFileComplete) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        std::remove((directory.path() + "/GAME.TXT").c_str());
        RunningProgram program(directory.path());
        ASSERT_TRUE(program.started());
        // Two moves answered at depth 1, then a third that the computer thinks long about.
        program.type("PF\ne2e4\nd2d4\nSD\n9\ng1f3\n");
        const auto deadline = steady_clock::now() + SESSION_TIME_LIMIT;
        while (directory.read_file("GAME.TXT").find("g1-f3") == std::string::npos &&
               steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::string before_signal = directory.read_file("GAME.TXT");
        ASSERT_NE(before_signal.find("  3.   Ng1-f3\t"), std::string::npos) << before_signal;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));

        program.send(signal_number);
        const std::optional<int> status = program.wait_for_end(SIGNAL_TIME_LIMIT);
        ASSERT_TRUE(status.has_value()) << "still running after the signal";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number)
            << "status " << *status;

        const std::string record = directory.read_file("GAME.TXT");
        EXPECT_EQ(record, before_signal);
        EXPECT_EQ(record.rfind("\r\n  1.    e2-e4\t", 0), 0u) << record;
        EXPECT_NE(record.find("\r\n  2.    d2-d4\t"), std::string::npos) << record;
        EXPECT_TRUE(record.ends_with("\r\n  3.   Ng1-f3\t")) << record;
    }
}

// A line a script sends during computer-computer play stops it, as a key does, and is read at
// the next prompt.
TEST_F(EndToEnd, ALineDuringComputerPlayStopsItAndIsReadNext) {
    RunningProgram program(directory.path());
    ASSERT_TRUE(program.started());
    program.type("CC\n1\n");
    const auto deadline = steady_clock::now() + SESSION_TIME_LIMIT;
    std::string output;
    while (output.find(" REPLY MOVE: ", output.find(" REPLY MOVE: ") + 1) == std::string::npos &&
           steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        output = directory.read_file("out.txt");
    }
    program.type("EN\n");
    const std::optional<int> status = program.wait_for_end(SIGNAL_TIME_LIMIT);
    ASSERT_TRUE(status.has_value()) << "still playing after the line";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    output = directory.read_file("out.txt");
    EXPECT_NE(output.find(" Computation interrupted!\n"), std::string::npos) << output;
    EXPECT_NE(output.find(" Your Input: EN\n" + FAREWELL), std::string::npos) << output;
}

// A line without end is read in bounded memory, and a signal ends the program while it is read.
TEST_F(EndToEnd, SignalWhileAnEndlessLineIsReadEndsTheProgram) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        RunningProgram program(directory.path());
        ASSERT_TRUE(program.started());
        // The flood goes on until the program has ended and its pipe breaks.
        const auto previous_handler = signal(SIGPIPE, SIG_IGN);
        std::thread flood([&program] { program.type_until_closed(std::string(1 << 16, 'x')); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        program.send(signal_number);
        const std::optional<int> status = program.wait_for_end(SIGNAL_TIME_LIMIT);
        if (!status) {
            program.send(SIGKILL);
        }
        flood.join();
        signal(SIGPIPE, previous_handler);
        ASSERT_TRUE(status.has_value()) << "still running after the signal";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number)
            << "status " << *status;
    }
}

}  // namespace
}  // namespace torvex::testing
