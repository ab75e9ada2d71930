/*
 * Checks the text helpers for letter case, trimming, word splitting and counted nouns, mainly at
 * their edges: empty or blank text, non-ASCII bytes and the choice of singular or plural.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/letter_case.hpp"
#include "text/words.hpp"

namespace torvex::testing {
namespace {

// Only the 26 ASCII letters change case: a byte of a UTF-8 letter stays as it is.
TEST(LetterCase, OnlyAsciiLettersChange) {
    // The characters @, [, ` and { sit just outside A-Z and a-z in ASCII, so a range check off by
    // one would change them.
    EXPECT_EQ(upper_case(std::string("e2e4 Nf3 az@[`{")), "E2E4 NF3 AZ@[`{");
    EXPECT_EQ(lower_case("SETOPTION Name AZ@[`{"), "setoption name az@[`{");
    EXPECT_EQ(lower_case("\xc3\x89t\xc3\xa9"), "\xc3\x89t\xc3\xa9");
    EXPECT_EQ(upper_case(std::string("\xc3\xa9")), "\xc3\xa9");
    EXPECT_EQ(capitalised("white to move"), "White to move");
    EXPECT_EQ(capitalised(""), "");
}

TEST(Words, TrimmedSplitAndCounted) {
    // Blanks between words survive trimming, while splitting drops them.
    EXPECT_EQ(trimmed("  /m  g1 "), "/m  g1");
    EXPECT_EQ(trimmed("   "), "");
    EXPECT_EQ(words_of("  File   e:  e1 "), (std::vector<std::string>{"File", "e:", "e1"}));
    EXPECT_TRUE(words_of("   ").empty());
    EXPECT_EQ(counted(1, "legal move", "legal moves"), "1 legal move");
    EXPECT_EQ(counted(0, "legal move", "legal moves"), "0 legal moves");
    EXPECT_EQ(counted(20, "legal move", "legal moves"), "20 legal moves");
}

}  // namespace
}  // namespace torvex::testing
