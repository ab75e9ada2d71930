#include "app/game_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

// A file of any size is read in bounded memory: one past the limit is refused whole.
TEST(GameFileTest, AFileLargerThanTheLimitIsRefused) {
    testing::TemporaryDirectory directory;
    directory.write_file("at_limit.pgn", "");
    directory.write_file("over_limit.pgn", "");
    ASSERT_EQ(truncate("at_limit.pgn", MAX_READ_FILE_BYTES), 0);
    ASSERT_EQ(truncate("over_limit.pgn", MAX_READ_FILE_BYTES + 1), 0);
    std::string text;
    EXPECT_TRUE(read_whole_file("at_limit.pgn", text));
    EXPECT_EQ(text.size(), MAX_READ_FILE_BYTES);
    EXPECT_FALSE(read_whole_file("over_limit.pgn", text));
    EXPECT_TRUE(text.empty());
    LoadedGame loaded;
    EXPECT_EQ(read_game_file("over_limit.pgn", 0, loaded),
              "over_limit.pgn: the file cannot be read, or is larger than 64 MB");
}

}  // namespace
}  // namespace torvex
