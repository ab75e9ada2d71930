#include "text/quoted_text.hpp"

namespace torvex {

std::string quoted_text(std::string_view text) {
    constexpr std::size_t MAX_QUOTED = 40;
    constexpr const char* HEX_DIGITS = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : text.substr(0, MAX_QUOTED)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += HEX_DIGITS[byte >> 4];
            quoted += HEX_DIGITS[byte & 0xF];
        }
    }
    return quoted + (text.size() > MAX_QUOTED ? "...'" : "'");
}

}  // namespace torvex
