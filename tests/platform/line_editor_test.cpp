/*
 * Feeds LineEditor sequences of key presses and checks the text, the cursor and the outcome. A
 * line begins with start, which sets how many characters it may hold, and goes on with one press
 * call per key; lines entered earlier stay in the same editor for recall. The helpers typed and
 * keys build sequences that are joined with +, so a table case reads in the order the keys are
 * pressed.
 */
#include "platform/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvex::testing {
namespace {

using Key = LineEditor::Key;
using Outcome = LineEditor::Outcome;

// A key as typed: printable characters stand for themselves.
struct Press {
    Key key;
    // Stays zero for keys other than Character.
    char character = '\0';
};

// Control characters and high bytes are passed on as they are; refusing them is left to the
// editor.
std::vector<Press> typed(const std::string& text) {
    std::vector<Press> presses;
    for (const char c : text) {
        presses.push_back({Key::Character, c});
    }
    return presses;
}

// Takes the first sequence by value and appends to that copy, so several can be chained from left
// to right.
std::vector<Press> operator+(std::vector<Press> first, const std::vector<Press>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<Press> keys(std::initializer_list<Key> list) {
    std::vector<Press> presses;
    for (const Key key : list) {
        presses.push_back({key});
    }
    return presses;
}

// Returns the outcome of the last press only, or Editing when there are none. An Enter in the
// middle of a sequence would go unnoticed here.
Outcome press_all(LineEditor& editor, const std::vector<Press>& presses) {
    Outcome outcome = Outcome::Editing;
    for (const Press& press : presses) {
        outcome = editor.press(press.key, press.character);
    }
    return outcome;
}

// The cursor counts the characters to its left. In "left and insert" it goes from 4 back to 2, and
// the "-" typed there moves it to 3, giving "e2-e4".
TEST(LineEditor, EditingKeys) {
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::string text;
        std::size_t cursor;
    } cases[] = {
        {"typed", typed("e2e4"), "e2e4", 4},
        {"backspace", typed("e2e5") + keys({Key::Backspace}) + typed("4"), "e2e4", 4},
        {"backspace at the start", keys({Key::Backspace}) + typed("a"), "a", 1},
        {"left and insert", typed("e2e4") + keys({Key::Left, Key::Left}) + typed("-"), "e2-e4", 3},
        {"left stops at the start", typed("ab") + keys({Key::Left, Key::Left, Key::Left}), "ab", 0},
        {"right stops at the end",
         typed("ab") + keys({Key::Home, Key::Right, Key::Right, Key::Right}), "ab", 2},
        {"home and delete", typed("xe2e4") + keys({Key::Home, Key::Delete}), "e2e4", 0},
        {"delete at the end", typed("ab") + keys({Key::Delete}), "ab", 2},
        {"end", typed("ab") + keys({Key::Home, Key::End}) + typed("c"), "abc", 3},
        {"control and high bytes are not text",
         typed("a") + std::vector<Press>{{Key::Character, '\t'},
                                         {Key::Character, '\x7f'},
                                         {Key::Character, '\xc3'}},
         "a", 1},
        {"ignored keys", typed("a") + keys({Key::Ignored}), "a", 1},
        {"end of input on a line with text", typed("a") + keys({Key::EndOfInput}), "a", 1},
        {"no more than the room", typed("abcdefghijkl"), "abcdefghij", 10},
    };
    for (const auto& c : cases) {
        LineEditor editor;
        // Room for 10 characters: of the twelve letters in the last case, the first ten stay and
        // the other two are dropped.
        editor.start(10);
        EXPECT_EQ(press_all(editor, c.presses), Outcome::Editing) << c.name;
        EXPECT_EQ(editor.text(), c.text) << c.name;
        EXPECT_EQ(editor.cursor(), c.cursor) << c.name;
    }
}

TEST(LineEditor, EnterAndEndOfInput) {
    LineEditor editor;
    editor.start(10);
    // End of input counts only on an empty line; the table above shows it ignored once there is
    // text. The editor still takes keys afterwards without another start.
    EXPECT_EQ(editor.press(Key::EndOfInput), Outcome::InputEnded);
    EXPECT_EQ(press_all(editor, typed("e2e4") + keys({Key::Enter})), Outcome::Entered);
    EXPECT_EQ(editor.text(), "e2e4");
    // A new start clears the line just entered, so Enter at once gives an empty text.
    editor.start(10);
    EXPECT_EQ(editor.press(Key::Enter), Outcome::Entered);
    EXPECT_EQ(editor.text(), "");
}

// Lines entered before, then the keys pressed on a new line, and what it shows.
TEST(LineEditor, HistoryRecall) {
    const struct {
        const char* name;
        std::vector<std::string> entered;
        std::vector<Press> presses;
        std::string text;
    } cases[] = {
        {"the last line", {"e2e4", "g1f3"}, keys({Key::Older}), "g1f3"},
        {"the one before", {"e2e4", "g1f3"}, keys({Key::Older, Key::Older}), "e2e4"},
        {"stops at the oldest",
         {"e2e4", "g1f3"},
         keys({Key::Older, Key::Older, Key::Older}),
         "e2e4"},
        {"down again", {"e2e4", "g1f3"}, keys({Key::Older, Key::Older, Key::Newer}), "g1f3"},
        {"back to the draft", {"e2e4"}, typed("b1") + keys({Key::Older, Key::Newer}), "b1"},
        {"down on a new line does nothing", {"e2e4"}, typed("b1") + keys({Key::Newer}), "b1"},
        {"an empty line is not kept", {"e2e4", ""}, keys({Key::Older}), "e2e4"},
        {"a repeat is kept once", {"e2e4", "d2d4", "d2d4"}, keys({Key::Older, Key::Older}), "e2e4"},
        {"a recalled line is edited",
         {"e2e4"},
         keys({Key::Older, Key::Backspace}) + typed("3"),
         "e2e3"},
    };
    for (const auto& c : cases) {
        // A fresh editor for each case keeps the history of one from showing up in the next.
        LineEditor editor;
        for (const std::string& line : c.entered) {
            // One more than the length lets the line fit whole and leaves an empty line a room of
            // 1, not 0.
            editor.start(line.size() + 1);
            press_all(editor, typed(line) + keys({Key::Enter}));
        }
        // Begins a new line but keeps the history. In the repeat case, a second "d2d4" kept there
        // would make two steps back stop at "d2d4" and not at "e2e4".
        editor.start(10);
        press_all(editor, c.presses);
        EXPECT_EQ(editor.text(), c.text) << c.name;
        // A recalled line, or the draft when it comes back, has the cursor at its end, ready for
        // more typing.
        EXPECT_EQ(editor.cursor(), c.text.size()) << c.name;
    }
}

// A line recalled at a prompt with less room than it had is cut to fit.
TEST(LineEditor, RecalledLineCutToTheRoom) {
    LineEditor editor;
    editor.start(20);
    press_all(editor, typed("abcdefghijkl") + keys({Key::Enter}));
    editor.start(4);
    // Of the twelve letters entered with room for 20, the first four are shown, and the cursor
    // stands after them, not at the old length.
    editor.press(Key::Older);
    EXPECT_EQ(editor.text(), "abcd");
    EXPECT_EQ(editor.cursor(), 4U);
}

}  // namespace
}  // namespace torvex::testing
