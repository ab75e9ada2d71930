// Typed lines and settings are compared in upper case; only the ASCII letters change, whatever
// the locale says.
#pragma once

#include <string>

namespace torvex {

constexpr char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upper_case(std::string text) {
    for (char& c : text) {
        c = upper_case(c);
    }
    return text;
}

}  // namespace torvex
