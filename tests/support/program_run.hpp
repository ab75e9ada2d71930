// The built program (TORVEX_TEST_BINARY) run to its end in a directory: its input a file of the
// text given, its output and errors the file out.txt there, unless the child's setup, called
// between fork and exec, changes them or the program's limits. The program gets no other
// descriptor.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_console.hpp"

namespace torvex::testing {

struct ProgramEnding {
    int status = -1;     // as waitpid gives it
    std::string output;  // out.txt: standard output and errors, unless redirected
};

inline ProgramEnding run_program_to_end(const TemporaryDirectory& directory,
                                        const std::vector<std::string>& arguments,
                                        const std::string& input,
                                        const std::function<void()>& child_setup = {}) {
    const char* binary = std::getenv("TORVEX_TEST_BINARY");
    directory.write_file("in.txt", input);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string in = directory.path() + "/in.txt";
        const std::string out = directory.path() + "/out.txt";
        const int input_file = open(in.c_str(), O_RDONLY);
        const int output_file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input_file < 0 || output_file < 0 || chdir(directory.path().c_str()) != 0) {
            _exit(127);
        }
        dup2(input_file, STDIN_FILENO);
        dup2(output_file, STDOUT_FILENO);
        dup2(output_file, STDERR_FILENO);
        close(input_file);
        close(output_file);
        if (child_setup) {
            child_setup();
        }
        // Nothing of the test runner's reaches the program, whose descriptors may be counted.
        close_range(3, ~0U, 0);
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    ProgramEnding ending;
    waitpid(pid, &ending.status, 0);
    ending.output = directory.read_file("out.txt");
    return ending;
}

}  // namespace torvex::testing
