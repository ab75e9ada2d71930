/*
 * Turns input into text that fits in a message, cutting it before escaping, so the limit counts
 * input bytes, not the characters shown.
 */
#include "text/quoted_text.hpp"

namespace torvex {

std::string escaped(std::string_view text) {
    constexpr const char* HEX_DIGITS = "0123456789abcdef";
    std::string plain;
    plain.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            plain += c;
        } else {
            plain += "\\x";
            // The high half of the byte comes first: 27 (0x1b) picks 1 and then b, giving \x1b.
            plain += HEX_DIGITS[byte >> 4];
            plain += HEX_DIGITS[byte & 0xF];
        }
    }
    return plain;
}

std::string quoted_text(std::string_view text) {
    constexpr std::size_t MAX_QUOTED = 40;
    return "'" + escaped(text.substr(0, MAX_QUOTED)) + (text.size() > MAX_QUOTED ? "...'" : "'");
}

}  // namespace torvex
