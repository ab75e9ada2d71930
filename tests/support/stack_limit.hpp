// A stack limit for a program about to be started, counted from where its own code begins. The
// kernel lays the arguments and the environment on a new program's stack before its first
// instruction, so a limit set without them would shrink with every variable of the machine's
// environment; and exec refuses arguments and environment above a quarter of the limit, so a
// large environment could not pass at all. Called between fork and exec: the environment is cut to
// the entries named, and the limit is the program's own allowance on top of what exec lays down.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace torvex::testing {

// The auxiliary vector, the platform strings and the alignment that exec adds: a page at most.
constexpr std::size_t EXEC_EXTRAS_BYTES = 4096;

// strings: a null-terminated array, or null for none (an environment just cleared).
inline std::size_t laid_down_bytes(char* const* strings) {
    std::size_t bytes = sizeof(char*);
    for (; strings != nullptr && *strings != nullptr; ++strings) {
        bytes += std::strlen(*strings) + 1 + sizeof(char*);
    }
    return bytes;
}

// environment: the "NAME=value" entries the program gets, and nothing else of the caller's.
inline void limit_stack_for_exec(long own_kb, char* const* arguments,
                                 const std::vector<std::string>& environment) {
    clearenv();
    for (const std::string& setting : environment) {
        putenv(const_cast<char*>(setting.c_str()));
    }
    const std::size_t bytes = static_cast<std::size_t>(own_kb) * 1024 + laid_down_bytes(arguments) +
                              laid_down_bytes(environ) + EXEC_EXTRAS_BYTES;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_STACK, &limit);
}

}  // namespace torvex::testing
