#include "engine/bench.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace torvex {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Bench, ReportsEveryPositionAndTheSameTotalEachRun) {
    std::ostringstream first;
    std::ostringstream second;
    EXPECT_EQ(run_bench(2, first), 0);
    run_bench(2, second);
    const std::vector<std::string> lines = lines_of(first.str());
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0].rfind("Position  1: best Pd2-d4", 0), 0u) << lines[0];
    EXPECT_EQ(lines[11].rfind("Time: ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("Nodes/second: ", 0), 0u);
    EXPECT_EQ(lines[13].rfind("Nodes searched: ", 0), 0u);
    EXPECT_EQ(lines[13], lines_of(second.str())[13]);
}

}  // namespace
}  // namespace torvex
