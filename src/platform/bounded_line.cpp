#include "platform/bounded_line.hpp"

namespace torvex {

std::optional<BoundedLine> read_bounded_line(std::istream& input, std::size_t limit) {
    using traits = std::istream::traits_type;
    std::streambuf& source = *input.rdbuf();
    BoundedLine line;
    bool anything = false;
    for (traits::int_type next = source.sbumpc(); !traits::eq_int_type(next, traits::eof());
         next = source.sbumpc()) {
        anything = true;
        const char c = traits::to_char_type(next);
        if (c == '\n') {
            return line;
        }
        // A CR LF line end counts as a line end alone, also right at the limit.
        if (c == '\r' && traits::eq_int_type(source.sgetc(), traits::to_int_type('\n'))) {
            continue;
        }
        if (line.text.size() < limit) {
            line.text += c;
        } else {
            line.too_long = true;
        }
    }
    input.setstate(std::ios::eofbit);
    return anything ? std::optional<BoundedLine>(line) : std::nullopt;
}

}  // namespace torvex
