// The built program where no thread can start: a stack limit of 1 GB makes every new thread ask
// for that much, and an address space of 512 MB (far more than the program itself needs) refuses
// it. The binary's path comes from TORVEX_TEST_BINARY.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

// Has to stay above ADDRESS_SPACE_BYTES: 1,073,741,824 bytes for one thread's stack can never be
// mapped inside 536,870,912 bytes in all.
constexpr rlim_t THREAD_STACK_BYTES = rlim_t{1} << 30;
constexpr rlim_t ADDRESS_SPACE_BYTES = rlim_t{512} << 20;

// The status is the raw word from waitpid, to be taken apart with WIFEXITED and WEXITSTATUS before
// it is compared.
struct Ending {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the program in a forked child with files as its input and output, and blocks until it ends.
// The limits are set in the child, so the test process keeps its own, and they survive execv.
Ending run_without_threads(const TemporaryDirectory& directory,
                           const std::vector<std::string>& arguments, const std::string& input) {
    const char* binary = std::getenv("TORVEX_TEST_BINARY");
    directory.write_file("in.txt", input);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string in = directory.path() + "/in.txt";
        const std::string out = directory.path() + "/out.txt";
        const int input_file = open(in.c_str(), O_RDONLY);
        const int output_file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both files are opened before chdir, while the test's own working directory still
        // applies. The binary is looked up after it, so a relative path would be resolved from the
        // test directory.
        if (input_file < 0 || output_file < 0 || chdir(directory.path().c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the test process. Status
            // 127 matches neither the 0 nor the 1 that the tests expect.
            _exit(127);
        }
        dup2(input_file, STDIN_FILENO);
        dup2(output_file, STDOUT_FILENO);
        // Both streams share one open file and so one offset: they add to each other's text
        // instead of overwriting it.
        dup2(output_file, STDERR_FILENO);
        const rlimit stack{THREAD_STACK_BYTES, THREAD_STACK_BYTES};
        const rlimit space{ADDRESS_SPACE_BYTES, ADDRESS_SPACE_BYTES};
        setrlimit(RLIMIT_STACK, &stack);
        setrlimit(RLIMIT_AS, &space);
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    Ending ending;
    waitpid(pid, &ending.status, 0);
    ending.output = directory.read_file("out.txt");
    return ending;
}

class WithoutThreads : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n1\r\n");
    }
    TemporaryDirectory directory;
};

// Without the sound thread the game is played silent; speech asked for is told to be off.
TEST_F(WithoutThreads, TheConsoleGamePlaysSilent) {
    // Both rounds use the same directory; out.txt is truncated at each start, so the second round
    // cannot match text left by the first.
    for (const bool speech : {false, true}) {
        SCOPED_TRACE(speech ? "--speak" : "no speech");
        std::vector<std::string> arguments{"--plain"};
        if (speech) {
            arguments.emplace_back("--speak");
        }
        const Ending ending = run_without_threads(directory, arguments, "e2e4\nEN\n");
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
            << "status " << ending.status << "\n"
            << ending.output;
        EXPECT_NE(ending.output.find(" REPLY MOVE: "), std::string::npos) << ending.output;
        // Compares "found" with "asked for", so the notice must appear with --speak and must be
        // absent without it.
        EXPECT_EQ(ending.output.find(" No sound device: speech is off") != std::string::npos,
                  speech)
            << ending.output;
    }
}

TEST_F(WithoutThreads, EngineModeSaysItCannotSearchAndEndsWithStatusOne) {
    const Ending ending = run_without_threads(directory, {"--uci"}, "uci\nisready\n");
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << "status " << ending.status;
    // rfind from position 0 can only match at the very start: nothing, not even an answer to
    // "uci", may come before this line.
    EXPECT_EQ(ending.output.rfind("info string the search thread cannot be started (", 0), 0u)
        << ending.output;
}

}  // namespace
}  // namespace torvex::testing
