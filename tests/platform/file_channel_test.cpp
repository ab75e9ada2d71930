/*
 * Opens, appends to and replaces real files, FIFOs, folders and links, then checks both the
 * returned result and what is left on disk. The names passed to the code are relative and are read
 * back through TemporaryDirectory, so a test must create that object first and relies on its
 * folder being the current one. FileSizeLimit, held in an inner scope, makes a write run out of
 * room partway, as on a full disk.
 */
#include "platform/file_channel.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/file_size_limit.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::FileSizeLimit;
using testing::TemporaryDirectory;

// A test that would hang on a blocking open ends by SIGALRM instead.
class HangGuard {
  public:
    // Ten seconds is far more than these tests need. The signal's default action ends the whole
    // test process, not just the one test.
    HangGuard() { alarm(10); }
    // Cancels the pending alarm, which would otherwise go off during a later test in the same
    // process.
    ~HangGuard() { alarm(0); }
};

// Opening a FIFO normally waits for the other end, and nobody holds it here, so a blocking open
// would hang until the guard ends it.
TEST(FileChannelTest, WhatIsNotAFileIsUnavailableAtOnce) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    std::filesystem::create_directory("folder");
    const struct {
        const char* name;
        FileMode mode;
    } cases[] = {
        {"fifo", FileMode::Read},           {"fifo", FileMode::Append},
        {"fifo", FileMode::AppendExisting}, {"fifo", FileMode::AppendExclusive},
        {"folder", FileMode::Read},         {"folder", FileMode::Append},
        {"missing", FileMode::Read},        {"missing", FileMode::AppendExisting},
    };
    HangGuard guard;
    for (const auto& c : cases) {
        FileChannel channel;
        EXPECT_EQ(channel.open(c.name, c.mode), FileStatus::Unavailable)
            << c.name << " " << static_cast<int>(c.mode);
        EXPECT_FALSE(channel.is_open());
    }
    // Neither reading nor AppendExisting may create the file that was missing.
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST(FileChannelTest, FifoWithAReaderTakesTheEntries) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    HangGuard guard;
    // Reading a FIFO is refused, so the test holds the reading end itself.
    const int reading_end = ::open("fifo", O_RDONLY | O_NONBLOCK);
    // The reading end must be open before the channel opens the FIFO: without a reader, a
    // non-blocking open for writing fails, which is the Unavailable case of the test above.
    ASSERT_GE(reading_end, 0);
    FileChannel channel;
    ASSERT_EQ(channel.open("fifo", FileMode::Append), FileStatus::Opened);
    EXPECT_TRUE(channel.write_entry("1. e2-e4\r\n"));
    char received[32] = {};
    // Eight characters plus CR and LF make 10 bytes. The array is zeroed, so what was read is also
    // a terminated string for the next check.
    EXPECT_EQ(::read(reading_end, received, sizeof received), 10);
    EXPECT_STREQ(received, "1. e2-e4\r\n");
    ::close(reading_end);
}

TEST(FileChannelTest, ShortWriteLeavesTheFileAtItsLastWholeEntry) {
    TemporaryDirectory directory;
    directory.write_file("GAME.TXT", "  1.   e2-e4\t");
    FileChannel channel;
    ASSERT_EQ(channel.open("GAME.TXT", FileMode::Append), FileStatus::Opened);
    {
        // The file starts with 13 bytes, and the 7 of the next entry bring it to 20. The 13-byte
        // entry after that would need 33, so it fails, and the file must be back at 20.
        FileSizeLimit limit(25);
        EXPECT_TRUE(channel.write_entry("e7-e5\r\n"));
        // Five bytes of it would fit.
        EXPECT_FALSE(channel.write_entry("  2.   g1-f3\t"));
        EXPECT_EQ(directory.read_file("GAME.TXT"), "  1.   e2-e4\te7-e5\r\n");
        // Five bytes fill the file to exactly 25. This fits only if nothing of the refused entry
        // was left behind, and it shows that the channel still works after a failed write.
        EXPECT_TRUE(channel.write_entry("Back\r"));
    }
    // With the limit gone, the 26th byte is accepted.
    EXPECT_TRUE(channel.write_entry("\n"));
    EXPECT_EQ(directory.read_file("GAME.TXT"), "  1.   e2-e4\te7-e5\r\nBack\r\n");
}

TEST(FileChannelTest, ExclusiveAppendIsRefusedWhileAnotherHoldsTheFile) {
    TemporaryDirectory directory;
    FileChannel first;
    FileChannel second;
    ASSERT_EQ(first.open("GAME.TXT", FileMode::AppendExclusive), FileStatus::Opened);
    EXPECT_EQ(second.open("GAME.TXT", FileMode::AppendExclusive), FileStatus::InUse);
    EXPECT_FALSE(second.is_open());
    // Plain appending, as the printer does, is not kept out.
    EXPECT_EQ(second.open("GAME.TXT", FileMode::Append), FileStatus::Opened);
    first.close();
    // The second channel still has the file open for plain appending, so this also checks that
    // open can be called again without a close. It succeeds only because the first channel gave up
    // its hold when closed.
    EXPECT_EQ(second.open("GAME.TXT", FileMode::AppendExclusive), FileStatus::Opened);
}

// The program's own files and the printer it was not told of are never written through a link;
// a file the user names is, as asked.
TEST(FileChannelTest, LinksAreFollowedOnlyForANameTheUserGave) {
    TemporaryDirectory directory;
    std::filesystem::create_directory("out");
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*make)();
        FileMode mode;
        FileStatus expected;
    } cases[] = {
        {"link out of the folder",
         [] { std::filesystem::create_symlink("out/victim", "GAME.TXT"); },
         FileMode::AppendExclusive, FileStatus::Link},
        {"link to a missing file", [] { std::filesystem::create_symlink("out/none", "GAME.TXT"); },
         FileMode::AppendExclusive, FileStatus::Link},
        {"second name of a file",
         [] { std::filesystem::create_hard_link("out/victim", "GAME.TXT"); },
         FileMode::AppendExclusive, FileStatus::Link},
        {"link as the printer device",
         [] { std::filesystem::create_symlink("out/victim", "GAME.TXT"); },
         FileMode::AppendExisting, FileStatus::Link},
        {"link named by the user",
         [] { std::filesystem::create_symlink("out/victim", "GAME.TXT"); }, FileMode::Append,
         FileStatus::Opened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target gets known content again for each case, so an earlier case cannot hide a
        // change.
        directory.write_file("out/victim", "precious\n");
        // Removes the link itself and not its target. In the first case there is nothing to
        // remove, which is no error.
        std::filesystem::remove("GAME.TXT");
        c.make();
        FileChannel channel;
        EXPECT_EQ(channel.open("GAME.TXT", c.mode), c.expected);
        EXPECT_EQ(channel.is_open(), c.expected == FileStatus::Opened);
        if (channel.is_open()) {
            EXPECT_TRUE(channel.write_entry("1. e2-e4\r\n"));
        } else {
            EXPECT_EQ(directory.read_file("out/victim"), "precious\n");
            // Creating a file through a dangling link would make its target appear.
            EXPECT_FALSE(std::filesystem::exists("out/none"));
        }
    }
    // Holds because the case that opens the channel comes last: its entry went through the link
    // into the target, and no later case resets the file.
    EXPECT_EQ(directory.read_file("out/victim"), "precious\n1. e2-e4\r\n");
}

TEST(ReplaceFileTest, LinkIsReplacedAndItsTargetLeftAlone) {
    TemporaryDirectory directory;
    std::filesystem::create_directory("d");
    directory.write_file("d/f", "precious\n");
    std::filesystem::create_symlink("d/f", "torvex.ini");
    ASSERT_TRUE(replace_file("torvex.ini", "new\r\n"));
    EXPECT_EQ(directory.read_file("d/f"), "precious\n");
    EXPECT_FALSE(std::filesystem::is_symlink("torvex.ini"));
    EXPECT_EQ(directory.read_file("torvex.ini"), "new\r\n");
    // The two entries are the folder "d" and torvex.ini; the iterator does not descend into "d". A
    // leftover temporary file would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              2);  // no new file left over
}

TEST(ReplaceFileTest, FileKeepsItsRightsAndSpecialFilesAreLeftAlone) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "old\r\n");
    chmod("torvex.ini", 0640);
    ASSERT_TRUE(replace_file("torvex.ini", "new\r\n"));
    struct stat status {};
    ASSERT_EQ(stat("torvex.ini", &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640U);

    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    std::filesystem::create_directory("folder");
    HangGuard guard;
    EXPECT_FALSE(replace_file("fifo", "x"));
    EXPECT_FALSE(replace_file("folder", "x"));
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
    EXPECT_FALSE(replace_file("missing-folder/torvex.ini", "x"));
}

TEST(ReplaceFileTest, FullDiskKeepsTheOldFile) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n3\r\n");
    {
        FileSizeLimit limit(10);
        // The old file has 12 bytes and was written before the limit of 10 applied. Truncating and
        // rewriting it in place would lose it, so the old text survives only if it is untouched
        // until the new text is complete.
        EXPECT_FALSE(replace_file("torvex.ini", std::string(100, 'x')));
    }
    EXPECT_EQ(directory.read_file("torvex.ini"), "Y\r\nN\r\nN\r\n3\r\n");
    // Only torvex.ini remains, so the partly written replacement was removed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace torvex
