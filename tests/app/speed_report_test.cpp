/*
 * Runs the perft and bench reports into a string stream and checks their lines. Times and speeds
 * differ from run to run, so only their form is matched, while the node counts must be exact. The
 * order of the lines is part of what is checked: details first, then time, speed and total.
 */
#include "app/speed_report.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/text_lines.hpp"

namespace torvex {
namespace {

const std::string KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

using testing::lines_of;

TEST(SpeedReport, PerftReportsTimeSpeedAndNodes) {
    CommandLine options = parse_command_line({"--perft", "2", "--fen", KIWIPETE});
    std::ostringstream out;
    run_perft(options, out);
    EXPECT_TRUE(std::regex_match(out.str(), std::regex("Time: [0-9]+\\.[0-9]{3} s\n"
                                                       "Nodes/second: [0-9]+\n"
                                                       "Nodes searched: 2039\n")))
        << out.str();
}

TEST(SpeedReport, PerftDivideListsEveryFirstMoveBeforeTheTotal) {
    CommandLine options = parse_command_line({"--perft", "3", "--divide"});
    std::ostringstream out;
    run_perft(options, out);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "a2a3: 380");
    EXPECT_EQ(lines[19], "h2h4: 420");
    EXPECT_EQ(lines[22], "Nodes searched: 8902");
}

// The total is the sum of the positions' counts, after the time and the speed.
TEST(SpeedReport, BenchEndsWithTimeSpeedAndTheTotalOfItsPositions) {
    std::ostringstream out;
    ASSERT_EQ(run_bench(2, out), 0);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 14u);
    int64_t total = 0;
    for (std::size_t k = 0; k < 11; ++k) {
        // The count follows the last "nodes " on the line, and 6 is the length of that text; stoll
        // stops at the first character that is no digit.
        const std::size_t at = lines[k].rfind("nodes ");
        ASSERT_NE(at, std::string::npos) << lines[k];
        total += std::stoll(lines[k].substr(at + 6));
    }
    EXPECT_TRUE(std::regex_match(lines[11], std::regex("Time: [0-9]+\\.[0-9]{3} s"))) << lines[11];
    EXPECT_TRUE(std::regex_match(lines[12], std::regex("Nodes/second: [0-9]+"))) << lines[12];
    EXPECT_EQ(lines[13], "Nodes searched: " + std::to_string(total));
}

}  // namespace
}  // namespace torvex
