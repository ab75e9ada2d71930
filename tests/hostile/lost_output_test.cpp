// The built program writing to an output that is gone or full: the session ends as EN does, the
// game file complete, and the program says why on its error stream and ends with status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.hpp"

namespace torvex::testing {
namespace {

// Standard output to a closed pipe or a full device; errors stay in out.txt.
struct LostOutput {
    const char* name;
    const char* reason;
    void (*redirect)();
};

void to_closed_pipe() {
    int ends[2];
    if (pipe(ends) == 0) {
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
    }
}

void to_full_device() {
    const int full = open("/dev/full", O_WRONLY);
    dup2(full, STDOUT_FILENO);
}

const LostOutput LOST_OUTPUTS[] = {{"closed pipe", "Broken pipe", to_closed_pipe},
                                   {"full device", "No space left on device", to_full_device}};

class LostOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n1\r\n");
    }
    TemporaryDirectory directory;
};

TEST_F(LostOutputTest, TheConsoleSessionEndsWithStatusOneAndSaysWhy) {
    for (const LostOutput& lost : LOST_OUTPUTS) {
        SCOPED_TRACE(lost.name);
        const ProgramEnding ending =
            run_program_to_end(directory, {"--plain"}, "e2e4\nEN\n", lost.redirect);
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
            << "status " << ending.status;
        EXPECT_EQ(ending.output, std::string("torvex: the output could not be written (") +
                                     lost.reason + "); the session was ended as EN does\n");
    }
}

// The reader that goes away in the middle of computer-computer play stops it, and the moves
// played are in the game file.
TEST_F(LostOutputTest, AReaderGoneDuringComputerPlayEndsItWithTheGameWritten) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    // The reader takes the output until the third reply, then closes its end.
    std::thread reader([read_end = output[0]] {
        std::string seen;
        char bytes[256];
        ssize_t count = 0;
        while (seen.find("REPLY MOVE", seen.find("REPLY MOVE", seen.find("REPLY MOVE") + 1) + 1) ==
                   std::string::npos &&
               (count = read(read_end, bytes, sizeof bytes)) > 0) {
            seen.append(bytes, static_cast<std::size_t>(count));
        }
        close(read_end);
    });
    // The input stays open, so that only the lost output can end the play.
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const std::string typed = "PF\ne2e4\nCC\n1\n";
    ASSERT_EQ(write(input[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const ProgramEnding ending = run_program_to_end(directory, {"--brief"}, "", [&] {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        for (const int end : {input[0], input[1], output[0], output[1]}) {
            close(end);
        }
    });
    for (const int end : {input[0], input[1], output[1]}) {
        close(end);
    }
    reader.join();
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << "status " << ending.status << "\n"
        << ending.output;
    EXPECT_EQ(directory.read_file("GAME.TXT").rfind("\r\n  1.    e2-e4\t", 0), 0u)
        << directory.read_file("GAME.TXT");
}

TEST_F(LostOutputTest, AReportOnAFullDeviceEndsWithStatusOne) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--version"}, {"--perft", "1"}}) {
        SCOPED_TRACE(arguments.front());
        const ProgramEnding ending = run_program_to_end(directory, arguments, "", to_full_device);
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
            << "status " << ending.status;
        EXPECT_EQ(ending.output,
                  "torvex: the output could not be written (No space left on device)\n");
    }
}

TEST_F(LostOutputTest, EngineModeOnAFullDeviceEndsWithStatusOne) {
    const ProgramEnding ending =
        run_program_to_end(directory, {"--uci"}, "uci\nisready\n", to_full_device);
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << "status " << ending.status;
    EXPECT_EQ(ending.output, "torvex: the output could not be written (No space left on device)\n");
}

}  // namespace
}  // namespace torvex::testing
