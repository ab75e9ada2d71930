#include "platform/line_editor.hpp"

#include <algorithm>

namespace torvex {

void LineEditor::start(std::size_t max_length) {
    max_length_ = max_length;
    text_.clear();
    cursor_ = 0;
    recalled_ = history_.size();
    draft_.clear();
}

LineEditor::Outcome LineEditor::press(Key key, char character) {
    switch (key) {
        case Key::Enter:
            if (!text_.empty() && (history_.empty() || history_.back() != text_)) {
                history_.push_back(text_);
            }
            return Outcome::Entered;
        case Key::EndOfInput:
            // Only an empty line ends the input, as at a shell.
            return text_.empty() ? Outcome::InputEnded : Outcome::Editing;
        case Key::Character:
            insert(character);
            break;
        case Key::Backspace:
            if (cursor_ > 0) {
                text_.erase(--cursor_, 1);
            }
            break;
        case Key::Delete:
            if (cursor_ < text_.size()) {
                text_.erase(cursor_, 1);
            }
            break;
        case Key::Left:
            cursor_ -= cursor_ > 0 ? 1 : 0;
            break;
        case Key::Right:
            cursor_ += cursor_ < text_.size() ? 1 : 0;
            break;
        case Key::Home:
            cursor_ = 0;
            break;
        case Key::End:
            cursor_ = text_.size();
            break;
        case Key::Older:
        case Key::Newer:
            recall(key == Key::Older);
            break;
        case Key::Ignored:
            break;
    }
    return Outcome::Editing;
}

void LineEditor::insert(char character) {
    if (character >= ' ' && character < '\x7f' && text_.size() < max_length_) {
        text_.insert(cursor_++, 1, character);
    }
}

void LineEditor::recall(bool older) {
    if (older && recalled_ > 0) {
        if (recalled_ == history_.size()) {
            draft_ = text_;
        }
        --recalled_;
    } else if (!older && recalled_ < history_.size()) {
        ++recalled_;
    } else {
        return;
    }
    text_ = recalled_ < history_.size() ? history_[recalled_] : draft_;
    text_.resize(std::min(text_.size(), max_length_));
    cursor_ = text_.size();
}

}  // namespace torvex
