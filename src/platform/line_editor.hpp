// The line typed at the prompt: the text and its cursor, changed key by key, and the lines
// entered before, recalled with the arrows. It knows nothing of the terminal that draws it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace torvex {

class LineEditor {
  public:
    // The keys an editor acts on; a terminal turns what it reads into these.
    enum class Key {
        Character,  // a printable ASCII character
        Enter,
        EndOfInput,  // Ctrl-D
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Older,  // up: the line entered before the one shown
        Newer,  // down
        Ignored,
    };
    enum class Outcome { Editing, Entered, InputEnded };

    // An empty line of at most max_length characters.
    void start(std::size_t max_length);
    // character is read for Key::Character only. An entered line joins the history, unless it
    // is empty or the same as the last one.
    Outcome press(Key key, char character = '\0');

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }

  private:
    void insert(char character);
    void recall(bool older);

    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t max_length_ = 0;
    std::vector<std::string> history_;
    std::size_t recalled_ = 0;  // index into the history; its size for the line being typed
    std::string draft_;         // the line being typed while an older one is recalled
};

}  // namespace torvex
