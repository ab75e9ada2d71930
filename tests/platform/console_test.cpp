/*
 * Drives Console through a ScriptedConsole: lines, keys or a clock time are set up first, a
 * Console method is called, and the effect is read back from the screen, transcript, speech or
 * printer text. Rows and columns count from 1. The file tests work on real files and create a
 * TemporaryDirectory before opening anything, because the relative names they pass to the console
 * must land where read_file looks.
 */
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::ScriptedConsole;
using testing::TemporaryDirectory;

// A number that is not negative gets a blank where the minus sign would stand, so 5 and -3 both
// take three columns.
TEST(ConsoleFacadeTest, PrintNumberWritesSignDigitsAndTrailingBlank) {
    const struct {
        long value;
        const char* text;
    } cases[] = {{5, " 5 "}, {-3, "-3 "}, {0, " 0 "}, {32000, " 32000 "}, {-31999, "-31999 "}};
    for (const auto& c : cases) {
        ScriptedConsole scripted;
        scripted.console().print_number(c.value);
        EXPECT_EQ(scripted.screen().row_text(1).substr(0, strlen(c.text)), c.text) << c.value;
        // The cursor proves that the trailing blank was really written, which blank screen cells
        // alone could not: " 5 " leaves it in column 4.
        EXPECT_EQ(scripted.console().cursor_column(), 1 + static_cast<int>(strlen(c.text)));
    }
}

TEST(ConsoleFacadeTest, PrintTextWithLineEndMovesToNextRow) {
    ScriptedConsole scripted;
    scripted.console().print_text("Beep on", true);
    scripted.console().print_text("x");
    EXPECT_EQ(scripted.row(1), "Beep on");
    EXPECT_EQ(scripted.row(2), "x");
    EXPECT_EQ(scripted.console().cursor_column(), 2);
}

// The transcript follows changes of row at the moment something is printed, not cursor moves. The
// jump to column 10 therefore leaves no gap in "twomore", passing through row 5 adds no empty
// line, and clearing the screen starts a new line.
TEST(ConsoleFacadeTest, TranscriptHasOneLinePerRowOfOutput) {
    ScriptedConsole scripted;
    Console& console = scripted.console();
    console.print_text("one", true);
    console.print_text("two");
    console.move_cursor(2, 10);  // same row: no new line
    console.print_text("more");
    console.move_cursor(5, 1);
    console.move_cursor(6, 1);  // nothing printed on row 5
    console.print_text("three");
    console.clear_screen();
    console.print_text("four");
    EXPECT_EQ(scripted.transcript(), "one\ntwomore\nthree\nfour");
}

// Only the returned text is trimmed. The echo keeps the blanks as typed: the transcript still
// shows the two at the end, which row() leaves out.
TEST(ConsoleFacadeTest, ReadLineTrimsBlanksAndEchoesAfterPrompt) {
    ScriptedConsole scripted;
    scripted.add_line("   e2e4  ");
    scripted.console().move_cursor(23, 1);
    EXPECT_EQ(scripted.console().read_line(" Your Input: "), "e2e4");
    EXPECT_EQ(scripted.row(23), " Your Input:    e2e4");
    EXPECT_EQ(scripted.console().cursor_row(), 24);
    EXPECT_EQ(scripted.console().cursor_column(), 1);
    EXPECT_EQ(scripted.prompts(), std::vector<std::string>{" Your Input: "});
    EXPECT_EQ(scripted.transcript(), " Your Input:    e2e4  \n");
}

TEST(ConsoleFacadeTest, ReadLineWithQuestionMarkAddsQuestionMarkAndBlank) {
    ScriptedConsole scripted;
    scripted.add_line("5");
    EXPECT_EQ(scripted.console().read_line("Depth", true), "5");
    EXPECT_EQ(scripted.row(1), "Depth? 5");
    EXPECT_EQ(scripted.prompts(), std::vector<std::string>{"Depth? "});
}

TEST(ConsoleFacadeTest, EmptyLineMovesCursorToNextRow) {
    ScriptedConsole scripted;
    scripted.add_line("");
    EXPECT_EQ(scripted.console().read_line(""), "");
    EXPECT_EQ(scripted.console().cursor_row(), 2);
}

// A comma rejects the whole line: nothing of "1,2" is returned, and the prompt is printed and
// recorded a second time.
TEST(ConsoleFacadeTest, LineWithCommaIsRefusedAndReadAgain) {
    ScriptedConsole scripted;
    scripted.add_line("1,2");
    scripted.add_line("3");
    EXPECT_EQ(scripted.console().read_line(" Pause: "), "3");
    EXPECT_EQ(scripted.row(1), " Pause: 1,2");
    EXPECT_EQ(scripted.row(2), "Redo from start");
    EXPECT_EQ(scripted.row(3), " Pause: 3");
    EXPECT_EQ(scripted.prompts(), (std::vector<std::string>{" Pause: ", " Pause: "}));
    // Said, and each line read stops what was still being said.
    EXPECT_EQ(scripted.spoken(), std::vector<std::string>{"Redo from start"});
    EXPECT_EQ(scripted.speech_stops(), 2);
}

// With no line queued, the end of input is an exception, which keeps it apart from an empty line,
// a valid answer returned as "".
TEST(ConsoleFacadeTest, EndOfInputThrows) {
    ScriptedConsole scripted;
    EXPECT_THROW(scripted.console().read_line(" Your Input: "), InputEnded);
}

// Control characters, tab and DEL are dropped one by one, so the printable rest of an escape
// sequence stays. A valid two-byte letter becomes a single question mark, while the invalid bytes
// FF and FE give one each. The echo shows the cleaned text, not the bytes typed.
TEST(ConsoleFacadeTest, ControlAndNonAsciiCharactersAreRemovedFromInput) {
    const struct {
        const char* typed;
        const char* returned;
    } cases[] = {
        {"\x1b[31me2e4", "[31me2e4"},  {"e2\te4\x7f", "e2e4"}, {"\x1b]0;title\x07", "]0;title"},
        {"caf\xc3\xa9 ok", "caf? ok"}, {"\xff\xfe", "??"},
    };
    for (const auto& c : cases) {
        ScriptedConsole scripted;
        scripted.add_line(c.typed);
        EXPECT_EQ(scripted.console().read_line(""), c.returned) << c.typed;
        EXPECT_EQ(scripted.row(1), c.returned);
    }
}

// Two separate cuts apply: the caller gets 200 characters, but the echo stops at the screen edge,
// since the 13 characters of the prompt and 67 of the line fill 80 columns. Row 24 staying empty
// shows that nothing wrapped, row 22 that nothing scrolled.
TEST(ConsoleFacadeTest, VeryLongLineIsCutAndEchoStaysOnPromptRow) {
    ScriptedConsole scripted;
    scripted.add_line(std::string(MAX_TYPED_LINE, 'x'));
    scripted.console().move_cursor(23, 1);
    EXPECT_EQ(scripted.console().read_line(" Your Input: "), std::string(200, 'x'));
    EXPECT_EQ(scripted.row(23), " Your Input: " + std::string(67, 'x'));
    EXPECT_EQ(scripted.row(24), "");
    EXPECT_EQ(scripted.row(22), "");
    EXPECT_EQ(scripted.console().cursor_row(), 24);
    EXPECT_EQ(scripted.console().cursor_column(), 1);
}

TEST(ConsoleFacadeTest, PollKeyAndSleepReachTheTerminal) {
    ScriptedConsole scripted;
    // The key arrives after two empty polls and is handed out once; the fourth poll is empty
    // again.
    scripted.add_key("a", 2);
    EXPECT_EQ(scripted.console().poll_key(), "");
    EXPECT_EQ(scripted.console().poll_key(), "");
    EXPECT_EQ(scripted.console().poll_key(), "a");
    EXPECT_EQ(scripted.console().poll_key(), "");
    scripted.console().sleep(2);
    EXPECT_EQ(scripted.slept(), 2);
}

// The state is advanced first and then divided by 2^24, giving a value from 0 up to but not
// including 1. Dividing by a power of two is exact in a double, so plain equality is enough here.
TEST(ConsoleFacadeTest, RandomFollowsTheGeneratorFromItsSeed) {
    const uint32_t states[] = {11837123, 8949370, 9722709, 4858052};
    ScriptedConsole scripted;
    EXPECT_EQ(scripted.console().random_state(), 327680u);
    for (uint32_t state : states) {
        EXPECT_EQ(scripted.console().random(), state / 16777216.0);
        EXPECT_EQ(scripted.console().random_state(), state);
    }
}

// The low byte of the old state survives, so the result depends on the earlier random() call. Both
// expected values equal the two halves of the time as a 32-bit float, combined by exclusive or:
// 36000.0 is 0x470CA000, 0x470C with 0xA000 gives 0xE70C, and the kept C3 follows.
TEST(ConsoleFacadeTest, RandomizeReplacesBits8To23FromTimer) {
    ScriptedConsole scripted;
    Console& console = scripted.console();
    console.random();  // state 11837123, low byte 0xC3
    scripted.set_time(36000.0);
    console.randomize();
    EXPECT_EQ(console.random_state(), 0xE70CC3u);
    scripted.set_time(45296.5);
    console.randomize();
    EXPECT_EQ(console.random_state(), 0xB7B0C3u);
}

// The flag adds CR LF; without it the text stands alone. A print on a closed channel reports false
// and does not throw.
TEST(ConsoleFacadeTest, FileLinesEndWithCarriageReturnLineFeed) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    Console& console = scripted.console();
    ASSERT_EQ(console.open_file("GAME.TXT", FileMode::Append, 1), FileStatus::Opened);
    EXPECT_TRUE(console.file_print(1, "1. e2-e4", true));
    EXPECT_TRUE(console.file_print(1, "e7-e5"));
    // Written through at once, before the channel is closed.
    EXPECT_EQ(directory.read_file("GAME.TXT"), "1. e2-e4\r\ne7-e5");
    console.close_file(1);
    EXPECT_FALSE(console.file_open(1));
    EXPECT_FALSE(console.file_print(1, "late"));
}

TEST(ConsoleFacadeTest, AppendCreatesMissingFileThenAppends) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    Console& console = scripted.console();
    ASSERT_EQ(console.open_file("GAME.TXT", FileMode::Append, 1), FileStatus::Opened);
    EXPECT_TRUE(console.file_print(1, "a", true));
    console.close_file(1);
    // Reopened on another channel number, to show that appending depends on the file and not on
    // the channel that wrote it before.
    ASSERT_EQ(console.open_file("GAME.TXT", FileMode::Append, 2), FileStatus::Opened);
    EXPECT_TRUE(console.file_print(2, "b", true));
    console.close_file(2);
    EXPECT_EQ(directory.read_file("GAME.TXT"), "a\r\nb\r\n");
}

TEST(ConsoleFacadeTest, WholeFileReplacesExistingFile) {
    TemporaryDirectory directory;
    // Longer than the new content, so any remainder of the old file would show up in the
    // comparison.
    directory.write_file("torvex.ini", "old content\r\n");
    ScriptedConsole scripted;
    ASSERT_TRUE(scripted.console().write_whole_file("torvex.ini", "new\r\n"));
    EXPECT_EQ(directory.read_file("torvex.ini"), "new\r\n");
}

TEST(ConsoleFacadeTest, ReadingSkipsLinesAndReportsEnd) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "1 blind\r\n5\r\n");
    ScriptedConsole scripted;
    Console& console = scripted.console();
    ASSERT_EQ(console.open_file("torvex.ini", FileMode::Read, 1), FileStatus::Opened);
    EXPECT_FALSE(console.file_at_end(1));
    EXPECT_EQ(console.file_read_char(1), '1');
    // Drops the rest of the current line, here " blind" and its line end, so the next read begins
    // at the 5.
    console.file_skip_line(1);
    EXPECT_EQ(console.file_read_char(1), '5');
    console.file_skip_line(1);
    EXPECT_TRUE(console.file_at_end(1));
    // Reading at the end gives -1, and skipping there changes nothing, so a caller may go on
    // reading a file that is too short.
    EXPECT_EQ(console.file_read_char(1), -1);
    console.file_skip_line(1);
    EXPECT_TRUE(console.file_at_end(1));
}

TEST(ConsoleFacadeTest, ClosingAChannelThatIsNotOpenIsHarmless) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    Console& console = scripted.console();
    console.close_file(1);
    console.close_file(2);
    EXPECT_FALSE(console.file_open(1));
    ASSERT_EQ(console.open_file("x.txt", FileMode::Append, 1), FileStatus::Opened);
    // Channels are independent: closing the unused channel 2 must leave channel 1 writable.
    console.close_file(2);
    EXPECT_TRUE(console.file_print(1, "still open"));
}

TEST(ConsoleFacadeTest, OpenFailsInMissingOrReadOnlyDirectory) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    Console& console = scripted.console();
    // The tests ask only for something other than Opened, leaving the exact status free; what
    // counts is that a failed open leaves its channel closed.
    EXPECT_NE(console.open_file("missing/GAME.TXT", FileMode::Append, 1), FileStatus::Opened);
    EXPECT_NE(console.open_file("missing.txt", FileMode::Read, 1), FileStatus::Opened);
    EXPECT_FALSE(console.file_open(1));
    // Not writable even with every right.
    EXPECT_NE(console.open_file("/proc/GAME.TXT", FileMode::AppendExclusive, 2),
              FileStatus::Opened);
    EXPECT_NE(console.open_file("/proc/GAME.TXT", FileMode::Append, 2), FileStatus::Opened);
    EXPECT_FALSE(console.file_open(2));
}

TEST(ConsoleFacadeTest, PrinterFailureIsReported) {
    ScriptedConsole scripted;
    EXPECT_TRUE(scripted.console().printer_print("1. e2-e4", true));
    // The printer text ends its line with a bare line feed, unlike the CR LF written to files.
    EXPECT_EQ(scripted.printer_text(), "1. e2-e4\n");
    scripted.break_printer();
    EXPECT_FALSE(scripted.console().printer_print("e7-e5"));
}

}  // namespace
}  // namespace torvex
