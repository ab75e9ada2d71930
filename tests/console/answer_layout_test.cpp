#include "console/answer_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace torvex::testing {
namespace {

// A row holds at most 79 characters, its leading blank included: the 80th column would take the
// cursor on to the next row.
TEST(AnswerLayout, RowsBreakBetweenPiecesWithinSeventyNineCharacters) {
    const std::string x76(76, 'x');
    const std::string x77(77, 'x');
    const std::string x78(78, 'x');
    const std::string x90(90, 'x');
    const struct {
        const char* name;
        Line line;
        Rows rows;
    } cases[] = {
        {"79 characters fit", {x76, "y"}, {" " + x76 + " y"}},
        {"80 would not", {x77, "y"}, {" " + x77, " y"}},
        {"one piece of 78", {x78}, {" " + x78}},
        {"a piece longer than a row stands alone, whole", {"a", x90, "b"}, {" a", " " + x90, " b"}},
        {"an empty line is one blank row", {}, {" "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows_of(c.line), c.rows) << c.name;
    }
}

// Rows 22 and 23 keep the notices and the prompt, so an answer has 21 rows at most.
TEST(AnswerLayout, AnswerKeepsToTwentyOneRows) {
    Answer fits(21, Line{"line"});
    EXPECT_EQ(rows_of(fits).size(), 21U);
    Answer too_long(22, Line{"line"});
    const Rows rows = rows_of(too_long);
    ASSERT_EQ(rows.size(), 21U);
    EXPECT_EQ(rows[19], " line");
    EXPECT_EQ(rows[20], " (The rest does not fit on the screen.)");
}

TEST(AnswerLayout, SpokenLinesEndAsSentences) {
    const Answer answer{sentence("White to move"),
                        sentence("File e:"),
                        listing("Captures:", {"Nxe5,", "Bxf7"}),
                        {},
                        sentence("Done.")};
    EXPECT_EQ(spoken(answer), "White to move. File e: Captures: Nxe5, Bxf7. Done.");
}

}  // namespace
}  // namespace torvex::testing
