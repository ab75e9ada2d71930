// Typed lines, settings and protocol words are compared in one case; only the ASCII letters
// change, whatever the locale says.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

constexpr char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char lower_case(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string upper_case(std::string text) {
    for (char& c : text) {
        c = upper_case(c);
    }
    return text;
}

inline std::string lower_case(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = lower_case(c);
    }
    return lowered;
}

// The first letter in upper case: a sentence's start ("White to move").
inline std::string capitalised(std::string_view text) {
    std::string word(text);
    if (!word.empty()) {
        word[0] = upper_case(word[0]);
    }
    return word;
}

}  // namespace torvex
