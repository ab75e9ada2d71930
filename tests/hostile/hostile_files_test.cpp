// Files that are not what the program expects: a settings file of binary data, a huge one, one
// that is a directory; a game file that cannot be written; a printer that does not exist. The
// program says so where it must and plays on.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/command_loop.hpp"
#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "hostile/hostile_session.hpp"
#include "platform/device_printer.hpp"

namespace torvex::testing {
namespace {

// Puts an awkward file or path in the way of the settings, the game file or the printer, and
// checks that play still runs to its normal end. Apart from one direct call to the printer, the
// tests follow one path: fill a TemporaryDirectory, run a scripted session, then judge it by the
// transcript and by what is left on disk. The disk checks matter as much as the screen, since they
// show whether a file was replaced, left alone or written through a link. The text here is
// compared byte for byte with a rewritten settings file, line ends included.
const std::string DEFAULT_SETTINGS =
    "Y    %Blind Mode On (Y/N)\r\nN    %Small Board On (Y/N)\r\nN    %Beep on (Y/N)\r\n"
    "5    %search depth (1-9, higher values in program)\r\n";

// Plays one move against the computer and shows the depth, so that a session shows both that
// play goes on and which depth the settings gave.
const std::vector<std::string> PLAY_AND_SHOW_DEPTH{"MM", "e2e4", "SD", ""};

// Both texts are needed: the echoed move shows that typed moves were still taken, and the farewell
// that the session reached its end instead of breaking off.
bool played_on(const ScriptedConsole& user) {
    return user.transcript().find(" Your Move: Pe2-e4") != std::string::npos &&
           user.transcript().find(FAREWELL_LINE) != std::string::npos;
}

TEST(HostileSettingsFile, BinaryContentIsReplacedByTheDefaults) {
    TemporaryDirectory directory;
    std::string binary;
    // Counts down, so the file opens with byte 255 and its first line feed (10) comes only after
    // 245 other bytes. The counter is an int because an unsigned char would always be >= 0 and the
    // loop would not end.
    for (int byte = 255; byte >= 0; --byte) {
        binary += static_cast<char>(byte);
    }
    directory.write_file("torvex.ini", binary);
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, PLAY_AND_SHOW_DEPTH).empty());
    EXPECT_TRUE(played_on(user));
    EXPECT_NE(user.transcript().find(" Computing depth is 5 "), std::string::npos);
    EXPECT_EQ(directory.read_file("torvex.ini"), DEFAULT_SETTINGS);
}

TEST(HostileSettingsFile, HugeFileIsReadOnlyAsFarAsItsFourthLine) {
    TemporaryDirectory directory;
    // The depth is the first character of the fourth line, with 20,000,000 more characters behind
    // it on the same line. The size comes to 3 + 3 + 3 + 1 + 20,000,000 + 2 = 20,000,012 bytes.
    const std::string settings = "Y\r\nN\r\nN\r\n2" + std::string(20'000'000, 'x') + "\r\n";
    directory.write_file("torvex.ini", settings);
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, PLAY_AND_SHOW_DEPTH).empty());
    EXPECT_TRUE(played_on(user));
    EXPECT_NE(user.transcript().find(" Computing depth is 2 "), std::string::npos);
    // An unchanged size shows that the file was accepted as it stood; replacing it with the
    // defaults would shrink it to a few lines.
    EXPECT_EQ(std::filesystem::file_size(directory.path() + "/torvex.ini"), settings.size());
}

TEST(HostileSettingsFile, HugeFirstLineIsSkippedToTheSecond) {
    TemporaryDirectory directory;
    // Depth 3 is found only if the rest of the long first line is thrown away as one line.
    // Counting pieces of it as lines of their own would take the depth from the wrong place.
    directory.write_file("torvex.ini", "N" + std::string(20'000'000, '%') + "\r\nY\r\nN\r\n3\r\n");
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, PLAY_AND_SHOW_DEPTH).empty());
    EXPECT_NE(user.transcript().find(" Computing depth is 3 "), std::string::npos);
}

TEST(HostileSettingsFile, DirectoryInItsPlaceGivesANoticeAndTheDefaults) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() + "/torvex.ini");
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, PLAY_AND_SHOW_DEPTH).empty());
    EXPECT_TRUE(played_on(user));
    EXPECT_NE(user.transcript().find(" Cannot write torvex.ini: using the default settings"),
              std::string::npos);
    EXPECT_NE(user.transcript().find(" Computing depth is 5 "), std::string::npos);
    // The notice alone would not show that the directory survived, so its type is checked as well.
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() + "/torvex.ini"));
}

// A settings file that is a link is read through, but defaults replace the link and never
// reach its target; a FIFO in its place is neither waited for nor replaced.
TEST(HostileSettingsFile, LinkOrFifoInItsPlaceIsNotWrittenThrough) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() + "/d");
    directory.write_file("d/f", "precious\n");
    // The target is relative to the folder that holds the link, so it names d/f in this same
    // directory. Its text is no valid settings file, which is what brings the defaults into play.
    std::filesystem::create_symlink("d/f", directory.path() + "/torvex.ini");
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, PLAY_AND_SHOW_DEPTH).empty());
    // The two reads belong together: had the defaults been written through the link, both names
    // would now show them.
    EXPECT_EQ(directory.read_file("d/f"), "precious\n");
    EXPECT_EQ(directory.read_file("torvex.ini"), DEFAULT_SETTINGS);

    // The name must be free first, as mkfifo fails on one that exists.
    std::filesystem::remove(directory.path() + "/torvex.ini");
    ASSERT_EQ(mkfifo((directory.path() + "/torvex.ini").c_str(), 0644), 0);
    alarm(20);  // a blocking open would hang here
    // A new user, because the first one's transcript already holds a move and a farewell that
    // would satisfy the checks below.
    KeyAtPauseConsole fifo_user;
    EXPECT_TRUE(run_session(fifo_user, PLAY_AND_SHOW_DEPTH).empty());
    // Cancels the pending alarm; left running, its signal would end the whole test process during
    // some later test.
    alarm(0);
    EXPECT_TRUE(played_on(fifo_user));
    EXPECT_NE(fifo_user.transcript().find(" Cannot write torvex.ini: using the default settings"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(directory.path() + "/torvex.ini"));
}

// PF comes once before the first move and once between the two, so play has to carry on after a
// request at either point.
const std::vector<std::string> RECORD_A_MOVE{"MM", "PF", "e2e4", "PF", "e7e5"};

// The refusal must follow directly on the line that turns the output on, so it has to come at the
// PF command and not at a later move. The second move shows that play also got past the second PF.
void expect_file_output_refused(const ScriptedConsole& user) {
    EXPECT_NE(user.transcript().find(" Print to file on\n Cannot open GAME.TXT: file output off"),
              std::string::npos);
    EXPECT_TRUE(played_on(user));
    EXPECT_NE(user.transcript().find(" Your Move: Pe7-e5"), std::string::npos);
}

TEST(HostileGameFile, DirectoryNamedGameTxtTurnsFileOutputOff) {
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() + "/GAME.TXT");
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, RECORD_A_MOVE).empty());
    expect_file_output_refused(user);
}

TEST(HostileGameFile, ReadOnlyDirectoryTurnsFileOutputOff) {
    TemporaryDirectory directory;
    // Written before the permissions change, since no new file can be created in the directory
    // afterwards.
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    chmod(directory.path().c_str(), 0555);
    // Asks the system instead of relying on the mode bits, which do not bind root.
    const bool writable = access(directory.path().c_str(), W_OK) == 0;
    if (writable) {
        // Restored before the skip, because GTEST_SKIP returns from the test at once.
        chmod(directory.path().c_str(), 0755);
        GTEST_SKIP() << "a read-only directory does not stop this user (root)";
    }
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, RECORD_A_MOVE).empty());
    // Entries can be removed from the directory only once it is writable again, so this comes
    // before the checks.
    chmod(directory.path().c_str(), 0755);
    expect_file_output_refused(user);
}

TEST(HostileGameFile, FifoWithoutReaderTurnsFileOutputOff) {
    TemporaryDirectory directory;
    ASSERT_EQ(mkfifo((directory.path() + "/GAME.TXT").c_str(), 0644), 0);
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    // Opening a FIFO for writing normally waits until a reader opens it, and none ever does here.
    // The alarm turns such a wait into a failed run.
    alarm(20);
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, RECORD_A_MOVE).empty());
    alarm(0);
    expect_file_output_refused(user);
}

// A GAME.TXT that links out of the folder is refused with its reason, and play goes on.
TEST(HostileGameFile, LinkLeadingOutOfTheFolderTurnsFileOutputOff) {
    TemporaryDirectory outside;
    outside.write_file("victim.txt", "precious\n");
    TemporaryDirectory directory;
    std::filesystem::create_symlink(outside.path() + "/victim.txt", directory.path() + "/GAME.TXT");
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, RECORD_A_MOVE).empty());
    EXPECT_NE(
        user.transcript().find(" Print to file on\n GAME.TXT is a link, which may lead out of "
                               "this folder: file output off"),
        std::string::npos)
        << user.transcript();
    EXPECT_TRUE(played_on(user));
    // Checks the target itself: opening it for output could have emptied or extended it even if no
    // move was written.
    EXPECT_EQ(outside.read_file("victim.txt"), "precious\n");
}

// A second session in the same folder is told, rather than mixing its moves into the file.
TEST(HostileGameFile, SecondSessionIsToldTheFileIsInUse) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    ScriptedConsole first_user;
    // The first session is driven through its GameRecord directly, because its file must stay open
    // while a whole second session runs.
    GameRecord first(first_user.console());
    GameState first_state;
    ASSERT_TRUE(first.open_file_output(first_state));
    // The last argument says whether the line ends here. False leaves it open after the tab, so
    // anything the second session wrote would land in the middle of it.
    first.write_to_file(first_state, "  1.   e2-e4\t", false);

    KeyAtPauseConsole user;
    EXPECT_TRUE(run_session(user, RECORD_A_MOVE).empty());
    EXPECT_NE(user.transcript().find(
                  " Print to file on\n GAME.TXT is in use by another session: file output off"),
              std::string::npos);
    EXPECT_TRUE(played_on(user));
    // True completes the line with CR LF, giving one line with both moves. The exact comparison
    // below fails if the second session added, removed or overwrote even one byte.
    first.write_to_file(first_state, "   e7-e5", true);
    first.close_file_output(first_state);
    EXPECT_EQ(directory.read_file("GAME.TXT"), "  1.   e2-e4\t   e7-e5\r\n");
}

TEST(HostilePrinter, FifoWithoutReaderTurnsPrintingOff) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    ASSERT_EQ(mkfifo((directory.path() + "/printer").c_str(), 0644), 0);
    // The variable is set only while the printer is constructed, so the path has to be picked up
    // there. It is unset at once so that it does not carry over into later tests.
    setenv("TORVEX_PRINTER", (directory.path() + "/printer").c_str(), 1);
    DevicePrinter printer;
    unsetenv("TORVEX_PRINTER");
    alarm(20);
    EXPECT_FALSE(printer.print("  1.   e2-e4\t", false));
    alarm(0);
}

TEST(HostilePrinter, MissingPrinterPathTurnsPrintingOffAndPlayGoesOn) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", QUICK_SETTINGS);
    setenv("TORVEX_PRINTER", "/nonexistent/dir/printer", 1);
    DevicePrinter printer;
    unsetenv("TORVEX_PRINTER");
    KeyAtPauseConsole user;
    // Built by hand so that a real DevicePrinter takes the printer's place, while the scripted
    // user still fills the other three roles.
    Console console(user, user, user, printer);
    // With PR on, e2e4 meets the first refusal and e7e5 passes without one; the second PR turns
    // printing on again and g1f3 meets the second.
    for (const char* line : {"MM", "PR", "e2e4", "e7e5", "PR", "g1f3"}) {
        user.add_line(line);
    }
    run_console_game(console, "");
    // Printing is switched off at the first move after each PR; play goes on throughout.
    const std::string& transcript = user.transcript();
    const std::string refusal = " Printer not available: printing off";
    const std::size_t first = transcript.find(refusal);
    ASSERT_NE(first, std::string::npos);
    // Each search starts one past the previous match. Two hits and no third prove that a refusal
    // really switches printing off, as otherwise e7e5 would bring one more.
    const std::size_t second = transcript.find(refusal, first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(transcript.find(refusal, second + 1), std::string::npos);
    EXPECT_LT(first, transcript.find(" Your Move: Pe7-e5"));
    EXPECT_NE(transcript.find(" Your Move: Ng1-f3"), std::string::npos);
}

}  // namespace
}  // namespace torvex::testing
