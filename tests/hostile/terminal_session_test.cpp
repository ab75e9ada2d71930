// The full-screen program at a pseudo-terminal: bytes no keyboard should send, escape sequences,
// a resize in the middle of a line, signals, a stop from outside and a hang-up. The moves typed
// are read back from GAME.TXT, the game in progress from the PGN file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "support/pty_program.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

using namespace std::chrono_literals;

// Deadlines for a loaded machine and a slow sanitizer build; they cost nothing when the program
// is quick.
constexpr auto WAIT_LIMIT = 30s;
constexpr auto END_LIMIT = 60s;
constexpr const char* PROMPT = "Your Input:";
// Two-person play with file output on, so that every move typed lands in GAME.TXT.
const std::string RECORDING = "MM\rPF\r";

class TerminalSession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n1\r\n");
    }

    std::unique_ptr<PtyProgram> start(const PtyOptions& options = {}) {
        auto program = std::make_unique<PtyProgram>(directory.path(), options);
        EXPECT_TRUE(program->started());
        EXPECT_TRUE(program->wait_for_output(PROMPT, WAIT_LIMIT)) << program->output();
        return program;
    }

    // Ends with EN and expects an ordinary end with the terminal given back.
    void end_normally(PtyProgram& program) {
        program.type("EN\r");
        const std::optional<int> status = program.wait_for_end(END_LIMIT);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
        EXPECT_TRUE(program.terminal_restored());
    }

    TemporaryDirectory directory;
};

// What stands between the halves of a move must neither stall the keyboard nor reach the line.
// Each case is a test of its own, so that CTest runs the sessions at once.
struct BetweenTheHalves {
    const char* name;  // the test's name
    std::string between;
    const char* locale;
};

class LineReader : public TerminalSession,
                   public ::testing::WithParamInterface<BetweenTheHalves> {};

TEST_P(LineReader, TakesHostileBytesInItsStride) {
    const BetweenTheHalves& c = GetParam();
    const auto program = start({{}, {std::string("LC_ALL=") + c.locale}});
    program->type(RECORDING);
    program->type("e2");
    program->type(c.between);
    program->type("e4\r");
    end_normally(*program);
    EXPECT_NE(directory.read_file("GAME.TXT").find("  1.    e2-e4\t"), std::string::npos)
        << directory.read_file("GAME.TXT");
}

INSTANTIATE_TEST_SUITE_P(
    TerminalSession, LineReader,
    ::testing::Values(BetweenTheHalves{"InvalidByte", "\xff", "C.UTF-8"},
                      BetweenTheHalves{"LoneLeadByte", "\xc3", "C.UTF-8"},
                      BetweenTheHalves{"LeadByteOfFour", "\xf0\x9f", "C.UTF-8"},
                      BetweenTheHalves{"StrayContinuationBytes", "\x80\xbf", "C.UTF-8"},
                      BetweenTheHalves{"ValidLetter", "\xc3\xa9", "C.UTF-8"},
                      BetweenTheHalves{"ValidLetterUnderTheCLocale", "\xc3\xa9", "C"},
                      // The byte loses its top bit to 'E'.
                      BetweenTheHalves{"ByteThatLosesItsTopBit", "\xc5", "C"},
                      BetweenTheHalves{"CursorLeftAndRight", "\x1bOD\x1bOC", "C.UTF-8"},
                      BetweenTheHalves{"LoneEscape", "\x1b", "C.UTF-8"},
                      // Sequences the terminal description does not know go whole.
                      BetweenTheHalves{"UnknownCsiSequence", "\x1b[99;7~", "C.UTF-8"},
                      BetweenTheHalves{"TitleEndedByBell", "\x1b]0;x\x07", "C.UTF-8"},
                      BetweenTheHalves{"TitleEndedByStringTerminator", "\x1b]0;x\x1b\\", "C.UTF-8"},
                      BetweenTheHalves{"DeviceControlString", "\x1bPq#1\x1b\\", "C.UTF-8"},
                      BetweenTheHalves{"TwoByteSequence",
                                       "\x1b"
                                       "c",
                                       "C.UTF-8"},
                      BetweenTheHalves{"ControlBytes", std::string("\x01\x02\x00\x1f", 4),
                                       "C.UTF-8"}),
    [](const ::testing::TestParamInfo<BetweenTheHalves>& param_info) {
        return param_info.param.name;
    });

// A window that does not grow to the screen's size gets the game in plain text, after a notice.
TEST_F(TerminalSession, WindowTooSmallAtTheStartPlaysInPlainText) {
    for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{20, 60}}) {
        const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
        SCOPED_TRACE(size);
        PtyOptions options;
        options.rows = rows;
        options.columns = columns;
        const auto program = start(options);
        EXPECT_NE(
            program->output().find("This window is " + size +
                                   ", smaller than 80 x 25: the game is played in plain text"),
            std::string::npos)
            << program->output();
        program->type("e2e4\r");
        EXPECT_TRUE(program->wait_for_output(" Your Move: Pe2-e4", WAIT_LIMIT))
            << program->output();
        EXPECT_TRUE(program->wait_for_output(" REPLY MOVE: ", WAIT_LIMIT)) << program->output();
        end_normally(*program);
    }
}

// Lines typed while the window is too small are played, and the screen comes back with them.
TEST_F(TerminalSession, WindowMadeTooSmallKeepsPlaying) {
    const auto program = start();
    program->type(RECORDING);
    program->resize(20, 60);
    EXPECT_TRUE(program->wait_for_output("Lines typed are still played and answered.", WAIT_LIMIT))
        << program->output();
    program->type("e2e4\r");
    program->type("e7e5\r");
    program->resize(25, 80);
    program->type("/h\r");
    EXPECT_TRUE(program->wait_for_output("1. e4 e5", WAIT_LIMIT)) << program->output();
    end_normally(*program);
    EXPECT_NE(directory.read_file("GAME.TXT").find("e2-e4\t    e7-e5"), std::string::npos)
        << directory.read_file("GAME.TXT");
}

TEST_F(TerminalSession, ResizeInTheMiddleOfALineKeepsTheLine) {
    const auto program = start();
    program->type(RECORDING);
    program->type("e2");
    program->resize(20, 60);
    program->resize(25, 80);
    program->type("e4\r");
    end_normally(*program);
    EXPECT_NE(directory.read_file("GAME.TXT").find("e2-e4"), std::string::npos);
}

// A signal ends the session as EN does: the game in progress reaches the PGN file, GAME.TXT is
// complete, the terminal is given back, and the program then ends by that signal.
TEST_F(TerminalSession, SignalsAndHangUpEndTheSessionAsEndOfSessionDoes) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, 0}) {
        SCOPED_TRACE(signal_number == 0 ? "hang-up" : strsignal(signal_number));
        std::remove((directory.path() + "/GAME.TXT").c_str());
        std::remove((directory.path() + "/games.pgn").c_str());
        const auto program = start({{"--pgn", "games.pgn"}, {}});
        program->type(RECORDING);
        program->type("e2e4\r");
        program->type("e7e5\r");
        program->type("g1");  // half a line typed
        if (signal_number == 0) {
            program->hang_up();
        } else {
            program->send(signal_number);
        }
        const std::optional<int> status = program->wait_for_end(END_LIMIT);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        const int expected_signal = signal_number == 0 ? SIGHUP : signal_number;
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == expected_signal)
            << "status " << *status;
        if (signal_number != 0) {
            EXPECT_TRUE(program->terminal_restored());
        }
        const std::string pgn = directory.read_file("games.pgn");
        EXPECT_NE(pgn.find("[Result \"*\"]"), std::string::npos) << pgn;
        EXPECT_NE(pgn.find("\r\n1. e4 e5 *\r\n\r\n"), std::string::npos) << pgn;
        EXPECT_TRUE(directory.read_file("GAME.TXT").ends_with("  1.    e2-e4\t    e7-e5\r\n"))
            << directory.read_file("GAME.TXT");
    }
}

// A limit of processor time reached in the middle of a deep search ends the program by SIGXCPU,
// with the terminal given back.
TEST_F(TerminalSession, ProcessorTimeLimitGivesTheTerminalBack) {
    PtyOptions options;
    options.processor_seconds = 2;  // the start takes far less, even in a sanitizer build
    const auto program = start(options);
    program->type("SD\r9\rCC\r1\r");
    const std::optional<int> status = program->wait_for_end(END_LIMIT);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXCPU) << "status " << *status;
    EXPECT_TRUE(program->terminal_restored());
}

// Stopped and continued from outside while the shell put the terminal back into line mode: the
// program takes its own modes back and repaints, so that typing goes on as before.
TEST_F(TerminalSession, ContinueAfterAnOutsideStopRestoresTheScreenMode) {
    const auto program = start();
    program->type(RECORDING);
    program->send(SIGSTOP);
    ASSERT_TRUE(program->wait_for_stop(WAIT_LIMIT)) << "the program did not stop";
    program->set_line_mode_with_echo();
    const std::size_t shown_before = program->output().size();
    program->send(SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + WAIT_LIMIT;
    while (program->terminal_restored() && std::chrono::steady_clock::now() < deadline) {
        program->type("");
    }
    EXPECT_FALSE(program->terminal_restored()) << "still in line mode with echo";
    EXPECT_TRUE(program->wait_for_output(PROMPT, WAIT_LIMIT, shown_before)) << "no repaint";
    program->type("e2e4\r");
    end_normally(*program);
    EXPECT_NE(directory.read_file("GAME.TXT").find("e2-e4"), std::string::npos);
}

// The farewell is not held on the screen while a slow printer command finishes: the terminal is
// given back first, and the user is told what the program waits for. The command's complaints
// come after the terminal is back, not over the board.
TEST_F(TerminalSession, PrinterCommandIsWaitedForAfterTheTerminalIsGivenBack) {
    const auto program = start({{}, {"TORVEX_PRINTER=|read line; sleep 4; echo no printer >&2"}});
    program->type("PR\r");
    program->type("e2e4\r");
    ASSERT_TRUE(program->wait_for_output("REPLY MOVE", END_LIMIT));
    const auto started = std::chrono::steady_clock::now();
    end_normally(*program);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 3s);
    const std::string& output = program->output();
    const std::size_t screen_left = output.rfind("\x1b[?1049l");
    const std::size_t waiting = output.find("waiting for the printer command to finish");
    const std::size_t complaint = output.find("no printer");
    ASSERT_NE(screen_left, std::string::npos);
    ASSERT_NE(waiting, std::string::npos) << output;
    ASSERT_NE(complaint, std::string::npos);
    EXPECT_LT(screen_left, waiting);
    EXPECT_LT(screen_left, complaint);
}

// The full-screen session runs on the small stack that the terminal library leaves room for: the
// game state must not come back onto it, and a crash would still leave the screen mode.
TEST_F(TerminalSession, SessionRunsOnASmallStack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need a stack of their own";
#endif
    const auto program =
        start({{"--pgn", "games.pgn", "--fen", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"}, {}, 128});
    program->type("SD\r5\r");
    program->type("e2e4\r");
    ASSERT_TRUE(program->wait_for_output("REPLY MOVE", END_LIMIT)) << program->output();
    program->type("TB\rTB\rPM\rEV\rIP\rN\rKe1\rPe2\r\rke8\r\rW\r\r\rNG\r");
    end_normally(*program);
    EXPECT_NE(directory.read_file("games.pgn").find("[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]"),
              std::string::npos);
}

}  // namespace
}  // namespace torvex::testing
