// An answer's lines as whole sentences (the pieces of each line joined by blanks), and the square
// names in a text, for tests that read an answer back for its meaning.
#pragma once

#include <string>
#include <vector>

namespace torvex::testing {

inline std::vector<std::string> sentences_of(const std::vector<std::vector<std::string>>& answer) {
    std::vector<std::string> sentences;
    for (const std::vector<std::string>& line : answer) {
        std::string text;
        for (const std::string& piece : line) {
            text += (text.empty() ? "" : " ") + piece;
        }
        sentences.push_back(text);
    }
    return sentences;
}

// The words that are square names ("e5", also "e5," or "e5."), in order.
inline std::vector<std::string> squares_in(const std::string& text) {
    std::vector<std::string> squares;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        const bool starts_word = k == 0 || text[k - 1] == ' ';
        const bool ends_word = k + 2 == text.size() || text[k + 2] == ' ' || text[k + 2] == ',' ||
                               text[k + 2] == '.' || text[k + 2] == ':' || text[k + 2] == ';';
        if (starts_word && ends_word && text[k] >= 'a' && text[k] <= 'h' && text[k + 1] >= '1' &&
            text[k + 1] <= '8') {
            squares.push_back(text.substr(k, 2));
        }
    }
    return squares;
}

}  // namespace torvex::testing
