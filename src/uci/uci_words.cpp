#include "uci/uci_words.hpp"

#include <algorithm>

namespace torvex {

namespace {

// A line that came through a file written elsewhere may end in a carriage return.
constexpr const char* BLANKS = " \t\r";
// Enough for any command word, move or FEN field.
constexpr std::size_t LONGEST_SHOWN = 60;

}  // namespace

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(BLANKS);
    while (start != std::string_view::npos) {
        // After the last word nothing is found, and min turns npos into the line's length: in "go
        // depth" the second word runs from 3 to 8, and the next look from 8 ends the loop.
        const std::size_t end = std::min(line.find_first_of(BLANKS, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

std::string joined(const std::vector<std::string_view>& words, std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t k = first; k < end && k < words.size(); ++k) {
        if (!text.empty()) {
            text += ' ';
        }
        text += words[k];
    }
    return text;
}

std::string shown(std::string_view text) {
    if (text.size() <= LONGEST_SHOWN) {
        return std::string(text);
    }
    return std::string(text.substr(0, LONGEST_SHOWN)) + "...";
}

}  // namespace torvex
