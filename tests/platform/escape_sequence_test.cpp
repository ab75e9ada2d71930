#include "platform/escape_sequence.hpp"

#include <gtest/gtest.h>

#include <string>

namespace torvex {
namespace {

// The bytes after the ESC, of which exactly the last ends the sequence.
TEST(EscapeSequenceTest, EachKindEndsAtItsLastByteAndNoSooner) {
    const std::string sequences[] = {
        "[A",         "[1~",     "[99;7~", "[?1049h", "[200~", "]0;x\a", "]0;x\x1b\\",
        "Pq#1\x1b\\", "_note\a", "OP",     "c",       "(B",    " F",
    };
    for (const std::string& bytes : sequences) {
        SCOPED_TRACE(bytes);
        EscapeSequence sequence;
        for (std::size_t k = 0; k + 1 < bytes.size(); ++k) {
            EXPECT_FALSE(sequence.ends_with(static_cast<unsigned char>(bytes[k]))) << k;
        }
        EXPECT_TRUE(sequence.ends_with(static_cast<unsigned char>(bytes.back())));
    }
}

}  // namespace
}  // namespace torvex
