// The built program under resource limits: where no thread can start (a stack limit of 1 GB makes
// every new thread ask for that much, and an address space of 512 MB, far more than the program
// itself needs, refuses it), and with few descriptors. The binary's path comes from
// TORVEX_TEST_BINARY.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace torvex::testing {
namespace {

constexpr rlim_t THREAD_STACK_BYTES = rlim_t{1} << 30;
constexpr rlim_t ADDRESS_SPACE_BYTES = rlim_t{512} << 20;

ProgramEnding run_without_threads(const TemporaryDirectory& directory,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input) {
    return run_program_to_end(directory, arguments, input, [] {
        const rlimit stack{THREAD_STACK_BYTES, THREAD_STACK_BYTES};
        const rlimit space{ADDRESS_SPACE_BYTES, ADDRESS_SPACE_BYTES};
        setrlimit(RLIMIT_STACK, &stack);
        setrlimit(RLIMIT_AS, &space);
    });
}

class ResourceLimits : public ::testing::Test {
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
TEST_F(ResourceLimits, TheConsoleGamePlaysSilent) {
    for (const bool speech : {false, true}) {
        SCOPED_TRACE(speech ? "--speak" : "no speech");
        std::vector<std::string> arguments{"--plain"};
        if (speech) {
            arguments.emplace_back("--speak");
        }
        const ProgramEnding ending = run_without_threads(directory, arguments, "e2e4\nEN\n");
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
            << "status " << ending.status << "\n"
            << ending.output;
        EXPECT_NE(ending.output.find(" REPLY MOVE: "), std::string::npos) << ending.output;
        EXPECT_EQ(ending.output.find(" No sound device: speech is off") != std::string::npos,
                  speech)
            << ending.output;
    }
}

TEST_F(ResourceLimits, EngineModeSaysItCannotSearchAndEndsWithStatusOne) {
    const ProgramEnding ending = run_without_threads(directory, {"--uci"}, "uci\nisready\n");
    EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 1)
        << "status " << ending.status;
    EXPECT_EQ(ending.output.rfind("info string the search thread cannot be started (", 0), 0u)
        << ending.output;
}

// Whatever the sound libraries meet (few descriptors, a HOME they cannot use, little memory),
// they write nothing to the error stream, which in full screen is the screen: either they are kept
// quiet or they are not started at all.
TEST_F(ResourceLimits, TheSoundLibrariesWriteNothingToTheErrorStream) {
    const auto descriptors = [](rlim_t count) {
        return [count] {
            const rlimit limit{count, count};
            setrlimit(RLIMIT_NOFILE, &limit);
        };
    };
    const struct {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"4 descriptors", descriptors(4)},
        {"5 descriptors", descriptors(5)},
        {"6 descriptors", descriptors(6)},
        {"8 descriptors", descriptors(8)},
        {"a relative HOME", [] { setenv("HOME", "relative", 1); }},
        {"no HOME", [] { unsetenv("HOME"); }},
        {"64 MB of address space",
         [] {
             const rlimit limit{rlim_t{64} << 20, rlim_t{64} << 20};
             setrlimit(RLIMIT_AS, &limit);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramEnding ending =
            run_program_to_end(directory, {"--plain", "--speak"}, "e2e4\nEN\n", [&c] {
                const int errors = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(errors, STDERR_FILENO);
                close(errors);
                c.setup();
            });
        EXPECT_TRUE(WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0)
            << "status " << ending.status;
        EXPECT_NE(ending.output.find(" REPLY MOVE: "), std::string::npos) << ending.output;
        EXPECT_EQ(directory.read_file("errors.txt"), "");
    }
}

}  // namespace
}  // namespace torvex::testing
