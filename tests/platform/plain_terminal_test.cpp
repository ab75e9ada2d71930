#include "platform/plain_terminal.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

PlainTerminalSetup setup_with(bool input_is_terminal, bool brief = false,
                              Charset charset = Charset::Utf8) {
    PlainTerminalSetup setup;
    setup.input_is_terminal = input_is_terminal;
    setup.brief = brief;
    setup.charset = charset;
    return setup;
}

// A Console on the plain backend, with the scripted speaker, clock and printer.
struct PlainFixture {
    explicit PlainFixture(const std::string& typed, bool input_is_terminal = false)
        : PlainFixture(typed, setup_with(input_is_terminal)) {}
    PlainFixture(const std::string& typed, const PlainTerminalSetup& setup)
        : input(typed),
          terminal(input, output, setup),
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

// A line past the limit is refused once, however long it is; a line at the limit is taken.
TEST(PlainTerminalTest, LineLongerThanTheLimitIsRefusedAndTheNextOneRead) {
    const std::string at_limit(MAX_TYPED_LINE, 'a');
    PlainFixture plain(at_limit + "\n" + std::string(3 * MAX_TYPED_LINE, 'b') + "\nhp\n");
    EXPECT_EQ(plain.console.read_line(" Your Input: "), std::string(200, 'a'));
    EXPECT_EQ(plain.console.read_line(" Your Input: "), "hp");
    const std::string output = plain.output.str();
    EXPECT_EQ(output.find("Line too long: 4096 characters at most"),
              output.rfind("Line too long: 4096 characters at most"));
    EXPECT_NE(output.find(" Your Input: " + std::string(40, 'b') +
                          "...\nLine too long: 4096 characters at most\n Your Input: hp\n"),
              std::string::npos);
}

TEST(PlainTerminalTest, TerminalInputIsNotEchoedAgain) {
    PlainFixture plain("e2e4\n", true);
    EXPECT_EQ(plain.console.read_line(" Your Input: "), "e2e4");
    plain.console.print_text("next");
    EXPECT_EQ(plain.output.str(), " Your Input: next");
}

// During a long command a waiting line stops it as a key would, and is still read afterwards.
TEST(PlainTerminalTest, AWaitingLineIsAKeyOnlyWhileACommandAsksForIt) {
    PlainFixture plain("EN\n");
    {
        const WaitingLinesAsKeys lines_are_keys(plain.console);
        EXPECT_EQ(plain.console.poll_key(), "\r");
        EXPECT_EQ(plain.console.poll_key(), "\r");
    }
    EXPECT_EQ(plain.console.poll_key(), "");
    EXPECT_EQ(plain.console.read_line(""), "EN");
}

// Piped lines are never taken for keys, so a script loses none; only its end is one, and it
// stays one, so that the search and then computer-computer play stop.
TEST(PlainTerminalTest, PipedInputCountsAsKeyPressOnlyOnceItHasEnded) {
    PlainFixture plain("first\nsecond\n");
    EXPECT_EQ(plain.console.poll_key(), "");
    plain.console.sleep(0);
    EXPECT_EQ(plain.console.read_line(""), "first");
    EXPECT_EQ(plain.console.poll_key(), "");
    EXPECT_EQ(plain.console.read_line(""), "second");
    EXPECT_NE(plain.console.poll_key(), "");
    EXPECT_NE(plain.console.poll_key(), "");
    EXPECT_THROW(plain.console.read_line(""), InputEnded);
}

TEST(PlainTerminalTest, BriefOutputHasNoEmptyLines) {
    PlainFixture plain("e2e4\n", setup_with(false, true));
    Console& console = plain.console;
    console.print_text("", true);
    console.print_text(" Your Move: Pe2-e4  ");
    console.move_cursor(21, 1);
    console.print_text(" REPLY MOVE: ");
    console.print_text("Pe7-e5  ", true);
    console.print_text("", true);
    console.clear_screen();
    console.print_text("", true);
    EXPECT_EQ(console.read_line(" Your Input: "), "e2e4");
    EXPECT_EQ(plain.output.str(),
              " Your Move: Pe2-e4  \n REPLY MOVE: Pe7-e5  \n Your Input: e2e4\n");
}

// Sets the C library's character set for one test and puts the previous one back.
class CharacterSet {
  public:
    explicit CharacterSet(const char* locale) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        available_ = std::setlocale(LC_CTYPE, locale) != nullptr;
    }
    ~CharacterSet() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    bool available() const { return available_; }

  private:
    std::string previous_;
    bool available_ = false;
};

// Outside UTF-8 the board keeps every piece, white apart from black, in plain ASCII.
TEST(PlainTerminalTest, OutputInAnAsciiLocaleKeepsEveryPieceApart) {
    CharacterSet ascii("C");
    ASSERT_TRUE(ascii.available());
    EXPECT_EQ(locale_charset(), Charset::Locale);
    PlainFixture plain("", setup_with(false, false, Charset::Locale));
    // A white knight's head and body, a white pawn's body, a king's head, a black pawn's body,
    // a black piece's body, on light squares, and an accented letter without a likeness.
    plain.console.print_text(
        "\xB0\x11N\x10\xB0 \xB3\xDB\xB3 \xB3\xC5\xB3 \xB3^\xB3 \xB3\xF9\xB3 \x82", true);
    EXPECT_EQ(plain.output.str(), ":<N>: |#| |+| |^| |.| ?\n");
}

TEST(PlainTerminalTest, OutputInALocaleIsWrittenInItsCharacterSet) {
    CharacterSet utf8("C.UTF-8");
    if (!utf8.available()) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    EXPECT_EQ(locale_charset(), Charset::Utf8);
    // The locale's own conversion, as any other locale would write what it has.
    EXPECT_EQ(cp437_to_charset("\x82\xB0", Charset::Locale), "\u00E9\u2591");
    EXPECT_EQ(cp437_to_charset("\x82\xB0", Charset::Utf8), "\u00E9\u2591");
}

TEST(PlainTerminalTest, LastLineWithoutLineEndIsStillRead) {
    PlainFixture plain("EN");
    EXPECT_EQ(plain.console.read_line(""), "EN");
    EXPECT_THROW(plain.console.read_line(""), InputEnded);
}

}  // namespace
}  // namespace torvex
