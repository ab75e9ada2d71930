#include "platform/plain_terminal.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

// A Console on the plain backend, with the scripted speaker, clock and printer.
struct PlainFixture {
    explicit PlainFixture(const std::string& typed, bool input_is_terminal = false)
        : input(typed),
          terminal(input, output, input_is_terminal, false),
          console(terminal, devices, devices, devices) {}
    std::istringstream input;
    std::ostringstream output;
    PlainTerminal terminal;
    testing::ScriptedConsole devices;
    Console console;
};

TEST(PlainTerminalTest, WritesTextInOrderWithNewLineWhereTheRowChangesAndKeepsColumns) {
    PlainFixture plain("");
    Console& console = plain.console;
    console.print_text("Beep on", true);
    console.print_text("a");
    console.move_cursor(2, 10);  // same row, further right
    console.print_text("b");
    console.move_cursor(3, 3);
    console.print_text("c");
    console.move_cursor(5, 1);
    console.move_cursor(6, 1);  // nothing was printed on row 5
    console.print_text("\xB0\x11N\x10");
    console.clear_screen();
    console.clear_screen();
    console.print_text(" x ", true);
    EXPECT_EQ(plain.output.str(), "Beep on\na        b\n  c\n░◄N►\n x \n");
}

TEST(PlainTerminalTest, EndOfInputEndsThePromptLine) {
    PlainFixture plain("");
    EXPECT_THROW(plain.console.read_line(" Your Input: "), InputEnded);
    plain.console.print_text("Bye", true);
    EXPECT_EQ(plain.output.str(), " Your Input: \nBye\n");
}

TEST(PlainTerminalTest, EchoesPipedLineAfterPromptAndStripsCarriageReturn) {
    PlainFixture plain("e2e4\r\nhp\n");
    EXPECT_EQ(plain.console.read_line(" Your Input: "), "e2e4");
    plain.console.print_text("Illegal", true);
    EXPECT_EQ(plain.console.read_line(" Your Input: "), "hp");
    EXPECT_EQ(plain.output.str(), " Your Input: e2e4\nIllegal\n Your Input: hp\n");
    EXPECT_THROW(plain.console.read_line(" Your Input: "), InputEnded);
}

TEST(PlainTerminalTest, TerminalInputIsNotEchoedAgain) {
    PlainFixture plain("e2e4\n", true);
    EXPECT_EQ(plain.console.read_line(" Your Input: "), "e2e4");
    plain.console.print_text("next");
    EXPECT_EQ(plain.output.str(), " Your Input: next");
}

TEST(PlainTerminalTest, PipedInputNeverCountsAsKeyPress) {
    PlainFixture plain("first\nsecond\n");
    EXPECT_EQ(plain.console.poll_key(), "");
    plain.console.sleep(0);
    EXPECT_EQ(plain.console.read_line(""), "first");
    EXPECT_EQ(plain.console.read_line(""), "second");
}

TEST(PlainTerminalTest, LastLineWithoutLineEndIsStillRead) {
    PlainFixture plain("EN");
    EXPECT_EQ(plain.console.read_line(""), "EN");
    EXPECT_THROW(plain.console.read_line(""), InputEnded);
}

}  // namespace
}  // namespace torvex
