/*
 * Feeds whole inputs to read_bounded_line with a limit of 8 bytes and collects lines until it
 * returns no value. The collected text and too_long flags are then compared with the table, which
 * covers line ends, the exact limit and overlong lines.
 */
#include "platform/bounded_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace torvex {
namespace {

struct LineCase {
    const char* name;
    std::string input;
    std::vector<BoundedLine> lines;  // every line read before the input ends
};

TEST(BoundedLineTest, ReadsLinesCutAtTheLimitAndThrowsTheRestAway) {
    const std::string limit_bytes(8, 'x');
    const std::vector<LineCase> cases = {
        {"empty input", "", {}},
        {"line ends", "ab\n\ncd\r\n", {{"ab", false}, {"", false}, {"cd", false}}},
        {"last line without its end", "ab\ncd", {{"ab", false}, {"cd", false}}},
        {"exactly the limit, CR LF included",
         limit_bytes + "\r\nz\n",
         {{limit_bytes, false}, {"z", false}}},
        {"one byte over", limit_bytes + "y\nz\n", {{limit_bytes, true}, {"z", false}}},
        {"far over, without a line end",
         limit_bytes + std::string(100000, '\0'),
         {{limit_bytes, true}}},
        {"a lone CR is kept", "a\rb\n", {{"a\rb", false}}},
    };
    // The line end does not count towards the limit: 8 bytes plus CR LF come back whole, while 9
    // bytes come back as 8 with too_long set, and the next read starts at "z", not at the cut-off
    // "y".
    for (const LineCase& line_case : cases) {
        SCOPED_TRACE(line_case.name);
        std::istringstream input(line_case.input);
        std::vector<BoundedLine> lines;
        while (std::optional<BoundedLine> line = read_bounded_line(input, limit_bytes.size())) {
            lines.push_back(*line);
        }
        ASSERT_EQ(lines.size(), line_case.lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].text, line_case.lines[k].text) << k;
            EXPECT_EQ(lines[k].too_long, line_case.lines[k].too_long) << k;
        }
    }
}

}  // namespace
}  // namespace torvex
