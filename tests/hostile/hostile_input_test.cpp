// Hostile lines typed at every prompt of the program, and the input ending at every prompt: the
// program stays consistent, answers at the prompt that ought to follow, and ends as EN ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/command_loop.hpp"
#include "hostile/hostile_session.hpp"

namespace torvex::testing {
namespace {

// Crosses a table of 13 prompts with a table of 9 hostile lines, one fresh session for each pair,
// and then ends the input at each prompt in turn. A context holds the lines that lead to its
// prompt, and their number doubles as the index of that prompt in the list the scripted user
// records. The sessions run until their lines are used up, so the last recorded prompt is where
// the input ended. The remaining tests check what the tables do not cover: the depth stays
// unchanged, the state hook runs at each command prompt, and the game file is complete.
struct PromptContext {
    const char* name;
    std::vector<std::string> lines_to_reach_it;
    std::string prompt;
    // The prompt expected after a hostile answer: the same one again where the line is refused, or
    // the next one where it counts as a no.
    std::string prompt_after_an_answer;
};

// Keeps the board (N), ends the white and then the black pieces with an empty line each, gives
// White the move and agrees to change the status. The next prompt is the en passant column.
const std::vector<std::string> EDITOR_TO_STATUS{"IP", "N", "", "", "W", "Y"};

// Both lists are taken by value, so extending a shared one such as EDITOR_TO_STATUS leaves the
// original as it was.
std::vector<std::string> with(std::vector<std::string> lines, std::vector<std::string> more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<PromptContext>& prompt_contexts() {
    // Each empty line added to EDITOR_TO_STATUS answers one more status prompt, so four of them
    // reach the last, White 0-0-0.
    static const std::vector<PromptContext> contexts{
        {"command", {}, " Your Input: ", " Your Input: "},
        {"search depth", {"SD"}, " New computing depth: ", " Your Input: "},
        {"pause", {"CC"}, " Pause time between moves (1-9, 1 is default): ", " Your Input: "},
        {"clear board", {"IP"}, " Clear board? (Y/N) ", "? "},
        {"white pieces", {"IP", "N"}, "? ", "? "},
        {"black pieces", {"IP", "N", ""}, "? ", "? "},
        {"whose move", {"IP", "N", "", ""}, " Whose move (W/B): ? ", " Whose move (W/B): ? "},
        {"change status",
         {"IP", "N", "", "", "W"},
         " Change the status (Y/N): ? ",
         " Your Input: "},
        {"en passant", EDITOR_TO_STATUS, " En passant column: ? ", " Black 0-0 legal (Y/N)  : ? "},
        {"black 0-0", with(EDITOR_TO_STATUS, {""}), " Black 0-0 legal (Y/N)  : ? ",
         " Black 0-0-0 legal (Y/N): ? "},
        {"black 0-0-0", with(EDITOR_TO_STATUS, {"", ""}), " Black 0-0-0 legal (Y/N): ? ",
         " White 0-0 legal (Y/N)    : ? "},
        {"white 0-0", with(EDITOR_TO_STATUS, {"", "", ""}), " White 0-0 legal (Y/N)    : ? ",
         " White 0-0-0 legal (Y/N)  : ? "},
        {"white 0-0-0", with(EDITOR_TO_STATUS, {"", "", "", ""}), " White 0-0-0 legal (Y/N)  : ? ",
         " Your Input: "},
    };
    return contexts;
}

struct HostileLine {
    const char* name;
    std::string text;
};

// Adds whole pieces until the length is reached, so the result can be longer than asked: "Ke1" for
// 4,096 gives 1,366 pieces, 4,098 characters, which the caller cuts back. The piece must not be
// empty, or the loop would not end.
std::string repeated(const std::string& piece, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        text += piece;
    }
    return text;
}

const std::vector<HostileLine>& hostile_lines() {
    // No text holds a line feed, so each one arrives as a single typed line. The NUL case gives
    // its length of 4 explicitly, because a string built from the bare literal would stop at the
    // first NUL and be empty.
    static const std::vector<HostileLine> lines{
        // The longest lines taken; a longer one is refused before any prompt sees it.
        {"4,096 letters", std::string(MAX_TYPED_LINE, 'x')},
        {"4,096 characters of placements",
         repeated("Ke1", MAX_TYPED_LINE).substr(0, MAX_TYPED_LINE)},
        {"4,096 digits", std::string(MAX_TYPED_LINE, '9')},
        {"screen control sequences", "\x1b[2J\x1b[H\x1b[31m\x1b]0;title\x07\x08\x7f\t\r"},
        {"key escape sequences", "\x1b[A\x1b[B\x1bOP\x1b[15~\x1b"},
        {"control characters", "\x01\x02\x03\x04x\x0b\x0c\x0e\x1a\x1c\x1f"},
        {"NUL bytes", std::string("\0\0x\0", 4)},
        {"invalid UTF-8", "\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x90\x28\xbc\xc0\xaf"},
        {"overlong and truncated UTF-8", "\xc0\x80\xe0\x80\xaf\xf4\x90\x80\x80\xe2\x82"},
    };
    return lines;
}

class HostileInput : public ::testing::Test {
  protected:
    // The member directory is constructed before this body runs. Each test gets its own fixture
    // object and so its own folder, but the sessions within one test share it.
    HostileInput() { directory.write_file("torvex.ini", QUICK_SETTINGS); }
    TemporaryDirectory directory;
};

TEST_F(HostileInput, HostileLineAtEveryPromptIsRefusedOrTakenAsANo) {
    for (const PromptContext& context : prompt_contexts()) {
        for (const HostileLine& hostile : hostile_lines()) {
            SCOPED_TRACE(std::string(hostile.name) + " at the " + context.name + " prompt");
            KeyAtPauseConsole user;
            const std::vector<std::string> faults =
                run_session(user, with(context.lines_to_reach_it, {hostile.text}));
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();

            const std::vector<std::string>& prompts = user.prompts();
            const std::size_t answered = context.lines_to_reach_it.size();
            // One prompt for each leading line, one for the hostile line and one where the input
            // ends. For "change status" that is 5 + 2 = 7, with its own prompt at index 5. A
            // mismatch stops the test before the indexing below could run past the end.
            ASSERT_EQ(prompts.size(), answered + 2);
            EXPECT_EQ(prompts[answered], context.prompt);
            EXPECT_EQ(prompts[answered + 1], context.prompt_after_an_answer);
            EXPECT_NE(user.transcript().find(FAREWELL_LINE), std::string::npos);
            // Control sequences in the typed text must not reach the screen as raw bytes,
            // whichever prompt took them.
            EXPECT_TRUE(screen_free_of_control_bytes(user));
        }
    }
}

TEST_F(HostileInput, HostileLinesAreNeitherCommandsNorMovesNorDepths) {
    for (const HostileLine& hostile : hostile_lines()) {
        SCOPED_TRACE(hostile.name);
        KeyAtPauseConsole user;
        // The text is tried first as a command and then as a depth; the last SD shows the depth
        // once more before the input ends.
        run_session(user, {hostile.text, "SD", hostile.text, "SD"});
        const std::string& transcript = user.transcript();
        EXPECT_NE(transcript.find(" Illegal move or unknown Command"), std::string::npos);
        EXPECT_NE(transcript.find(" Invalid computing depth"), std::string::npos);
        // The second SD still shows the depth from the settings file.
        const std::string depth_line = " Computing depth is 1 \n";
        // The first match comes from the SD before the hostile answer, so the second must be
        // searched for beyond it.
        const std::size_t first = transcript.find(depth_line);
        ASSERT_NE(first, std::string::npos);
        EXPECT_NE(transcript.find(depth_line, first + 1), std::string::npos);
    }
}

TEST_F(HostileInput, EndOfInputAtEveryPromptEndsTheSessionAsEnDoes) {
    for (const PromptContext& context : prompt_contexts()) {
        SCOPED_TRACE(std::string("end of input at the ") + context.name + " prompt");
        KeyAtPauseConsole user;
        const std::vector<std::string> faults = run_session(user, context.lines_to_reach_it);
        EXPECT_TRUE(faults.empty()) << faults.front();
        // One prompt fewer than in the test with an answer: the input is already over when this
        // prompt appears, and no other may follow.
        ASSERT_EQ(user.prompts().size(), context.lines_to_reach_it.size() + 1);
        EXPECT_EQ(user.prompts().back(), context.prompt);
        // Looks at the screen row, not the transcript, so the farewell must also stand in its
        // place at the end.
        EXPECT_EQ(user.row(1), FAREWELL_LINE);
    }
}

// The hook that the checks above rely on sees every command prompt, the last one included.
TEST_F(HostileInput, HookRunsBeforeEveryCommandPrompt) {
    KeyAtPauseConsole user;
    // Command prompts come before e2e4, IP, TB and SD, and a fifth where the input ends. The lines
    // from N to N answer the board editor, and 2 answers the depth prompt.
    for (const char* line : {"e2e4", "IP", "N", "", "", "W", "N", "TB", "SD", "2"}) {
        user.add_line(line);
    }
    int calls = 0;
    run_console_game(user.console(), "", [&calls](GameState&) { ++calls; });
    int command_prompts = 0;
    for (const std::string& prompt : user.prompts()) {
        command_prompts += prompt == " Your Input: " ? 1 : 0;
    }
    // The fixed number keeps the comparison below from passing when both counts are wrong in the
    // same way, such as both being zero.
    EXPECT_EQ(command_prompts, 5);
    EXPECT_EQ(calls, command_prompts);
}

// The game file is complete when the input ends: every move played is in it.
TEST_F(HostileInput, EndOfInputClosesTheGameFileWithEveryMoveInIt) {
    KeyAtPauseConsole user;
    run_session(user, {"MM", "PF", "e2e4", "e7e5", "g1f3"});
    // The last line stays open after the tab, since Black has not replied: closing the file adds
    // no line end of its own.
    EXPECT_EQ(directory.read_file("GAME.TXT"), "\r\n  1.    e2-e4\t    e7-e5\r\n  2.   Ng1-f3\t");
}

}  // namespace
}  // namespace torvex::testing
