// Code page 437 in other character sets: the locale's own characters, the line-drawing letters of
// terminal descriptions, and ASCII stand-ins.
#include "platform/text_charset.hpp"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/screen.hpp"

namespace torvex {

namespace {

struct Likeness {
    unsigned char byte;
    char line_drawing;  // '\0': none
    char ascii;
};

// The graphics of the board and the single-line box set. Each stand-in keeps the shape's role:
// the white pieces' solid body (#) and the black ones' dot (.) stay apart, and the light squares'
// shade (:) stays apart from the dark squares' blanks.
constexpr Likeness LIKENESSES[] = {
    {16, '+', '>'},  {17, ',', '<'},  {176, 'a', ':'}, {177, 'a', ':'}, {178, 'a', ':'},
    {179, 'x', '|'}, {180, 'u', '+'}, {191, 'k', '+'}, {192, 'm', '+'}, {193, 'v', '+'},
    {194, 'w', '+'}, {195, 't', '+'}, {196, 'q', '-'}, {197, 'n', '+'}, {217, 'j', '+'},
    {218, 'l', '+'}, {219, '0', '#'}, {249, '~', '.'}, {250, '~', '.'},
};

const Likeness* likeness(unsigned char byte) {
    for (const Likeness& entry : LIKENESSES) {
        if (entry.byte == byte) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

Charset locale_charset() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Charset::Utf8 : Charset::Locale;
}

std::string cp437_in_locale(unsigned char byte) {
    const char32_t code = cp437_to_unicode(byte);
    if (code < 0x80) {
        return std::string(1, static_cast<char>(code));
    }
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(code), &state);
    return length == static_cast<std::size_t>(-1) ? std::string() : std::string(bytes, length);
}

char ascii_stand_in(unsigned char byte) {
    if (byte >= 32 && byte < 127) {
        return static_cast<char>(byte);
    }
    if (byte == 0) {
        return ' ';
    }
    const Likeness* entry = likeness(byte);
    return entry != nullptr ? entry->ascii : '?';
}

char line_drawing_letter(unsigned char byte) {
    const Likeness* entry = likeness(byte);
    return entry != nullptr ? entry->line_drawing : '\0';
}

std::string cp437_to_charset(std::string_view text, Charset charset) {
    if (charset == Charset::Utf8) {
        return cp437_to_utf8(text);
    }
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::string shown = cp437_in_locale(byte);
        if (shown.empty()) {
            out += ascii_stand_in(byte);
        } else {
            out += shown;
        }
    }
    return out;
}

}  // namespace torvex
