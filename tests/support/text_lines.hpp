// The lines of a program's text output, for tests that compare it line by line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace torvex::testing {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace torvex::testing
