// Reading a line of input in bounded memory, however long the line is.
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace torvex {

struct BoundedLine {
    std::string text;       // without its line end (LF or CR LF); cut to the limit
    bool too_long = false;  // the line went on past the limit, and the rest was thrown away
};

// The next line of input, nullopt when the input has ended before one began. A line longer than
// limit bytes is read to its end all the same, so that the next read starts on the next line.
std::optional<BoundedLine> read_bounded_line(std::istream& input, std::size_t limit);

}  // namespace torvex
