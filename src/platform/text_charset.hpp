// Code page 437 text in the character set of the user's locale, which need not be UTF-8: what
// the set has is written as it is, and every graphic it lacks gets a plain ASCII stand-in, so that
// nothing drawn with them goes missing.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

enum class Charset {
    Utf8,
    Locale,  // whatever the C library's current locale (LC_CTYPE) writes
};

// Utf8 when the current locale writes UTF-8.
Charset locale_charset();

// The text in the character set.
std::string cp437_to_charset(std::string_view text, Charset charset);

// The character of the current locale that shows a code page 437 byte, as multibyte text, or ""
// when the locale has none.
std::string cp437_in_locale(unsigned char byte);

// The ASCII character that stands in for a code page 437 byte ('?' for one without a likeness).
char ascii_stand_in(unsigned char byte);

// The letter by which terminal descriptions name the line-drawing character that looks like a
// code page 437 graphic ('\0' for one that has no such character).
char line_drawing_letter(unsigned char byte);

}  // namespace torvex
