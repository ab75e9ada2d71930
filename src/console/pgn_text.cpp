#include "console/pgn_text.hpp"

#include <array>

#include "text/quoted_text.hpp"

namespace torvex {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 4> RESULTS{"1-0", "0-1", "1/2-1/2", "*"};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// What a symbol (a move, a move number, a result) is made of.
bool is_symbol_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) ||
           std::string_view("+#=:-/_!?.*").find(c) != std::string_view::npos;
}

bool is_result(std::string_view symbol) {
    for (const std::string_view result : RESULTS) {
        if (symbol == result) {
            return true;
        }
    }
    return false;
}

// Runs of blanks and line ends become one blank, so that a comment reads as one sentence; the
// commands that programs embed for each other ("[%clk 0:03:00]", "[%eval 0.17]") are left out,
// as nothing a reader or a listener wants.
std::string collapsed(std::string_view text) {
    std::string words;
    bool blank = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (text.substr(at, 2) == "[%") {
            const std::size_t end = text.find(']', at);
            at = end == std::string_view::npos ? text.size() : end;
            blank = !words.empty();
            continue;
        }
        if (is_blank(c)) {
            blank = !words.empty();
            continue;
        }
        if (blank) {
            words += ' ';
            blank = false;
        }
        words += c;
    }
    return words;
}

// The move a symbol holds once its move number is taken off ("12.Nf3" holds "Nf3", "12..." none);
// castling written with zeros is a move, not a number.
std::string_view move_in_symbol(std::string_view symbol) {
    if (symbol.starts_with("0-0")) {
        return symbol;
    }
    std::size_t start = 0;
    while (start < symbol.size() && is_digit(symbol[start])) {
        ++start;
    }
    while (start < symbol.size() && symbol[start] == '.') {
        ++start;
    }
    const std::string_view move = symbol.substr(start);
    // "!", "?!", "+-", "=" standing alone annotate the move before them, and "e.p." marks an en
    // passant capture in the older style.
    if (move == "e.p." || move.find_first_not_of("!?+-=/") == std::string_view::npos) {
        return {};
    }
    return move;
}

class PgnScanner {
  public:
    explicit PgnScanner(std::string_view text) : text_(text) {
        if (text_.starts_with(BYTE_ORDER_MARK)) {
            text_.remove_prefix(BYTE_ORDER_MARK.size());
        }
    }

    PgnFileText read() {
        while (result_.error.empty() && skip_blanks_and_escapes()) {
            read_item();
        }
        finish_game();
        return std::move(result_);
    }

  private:
    bool at_end() const { return position_ >= text_.size(); }
    char peek() const { return text_[position_]; }

    // A lone CR ends a line as LF and CR LF do.
    void advance() {
        const char c = text_[position_++];
        if (c == '\n' || (c == '\r' && (at_end() || peek() != '\n'))) {
            ++line_;
            line_start_ = true;
        } else {
            line_start_ = false;
        }
    }

    // Skips blanks and the lines that begin with "%"; false at the end of the text.
    bool skip_blanks_and_escapes() {
        while (!at_end()) {
            if (is_blank(peek())) {
                advance();
            } else if (line_start_ && peek() == '%') {
                skip_to_line_end();
            } else {
                return true;
            }
        }
        return false;
    }

    void skip_to_line_end() {
        const int line = line_;
        while (!at_end() && line_ == line) {
            advance();
        }
    }

    void fail(int line, const std::string& reason) {
        if (result_.error.empty()) {
            result_.error = reason;
            result_.error_line = line;
        }
    }

    PgnGameText& game() {
        if (!in_game_) {
            in_game_ = true;
            result_.games.emplace_back();
            result_.games.back().line = line_;
        }
        return result_.games.back();
    }

    void finish_game() { in_game_ = false; }

    bool game_has_moves() const {
        return in_game_ &&
               (!result_.games.back().moves.empty() || !result_.games.back().result.empty());
    }

    void read_item() {
        const char c = peek();
        switch (c) {
            case '[':
                // Tags after the moves begin the next game, whether or not a result ended this one.
                if (game_has_moves()) {
                    finish_game();
                }
                read_tag();
                return;
            case '{':
                add_comment(read_brace_comment());
                return;
            case ';':
                add_comment(read_line_comment());
                return;
            case '(':
                skip_variation();
                return;
            case ')':
                fail(line_, "a ) that closes no variation");
                return;
            case '$':
                skip_nag();
                return;
            default:
                break;
        }
        if (!is_symbol_char(c)) {
            fail(line_, "unexpected character " + quoted_text(text_.substr(position_, 1)));
            return;
        }
        read_symbol();
    }

    void read_tag() {
        const int line = line_;
        advance();  // [
        skip_inline_blanks();
        std::string name;
        while (!at_end() && (is_symbol_char(peek()) && peek() != '.')) {
            name += peek();
            advance();
        }
        skip_inline_blanks();
        std::string value;
        if (name.empty() || at_end() || peek() != '"' || !read_tag_value(value)) {
            fail(line, "a tag must read [Name \"value\"]");
            return;
        }
        skip_inline_blanks();
        if (at_end() || peek() != ']') {
            fail(line, "the tag " + quoted_text(name) + " is not closed with ]");
            return;
        }
        advance();
        game().tags.emplace_back(std::move(name), std::move(value));
    }

    void skip_inline_blanks() {
        while (!at_end() && (peek() == ' ' || peek() == '\t')) {
            advance();
        }
    }

    // From the opening quote to the closing one, on one line; \" and \\ stand for " and \.
    bool read_tag_value(std::string& value) {
        advance();
        const int line = line_;
        while (!at_end() && line_ == line) {
            const char c = peek();
            advance();
            if (c == '"') {
                return true;
            }
            if (c == '\\' && !at_end() && (peek() == '"' || peek() == '\\')) {
                value += peek();
                advance();
            } else if (c != '\n' && c != '\r') {
                value += c;
            }
        }
        return false;
    }

    std::string read_brace_comment() {
        const int line = line_;
        advance();  // {
        const std::size_t start = position_;
        while (!at_end() && peek() != '}') {
            advance();
        }
        if (at_end()) {
            fail(line, "a comment opened with { is not closed");
            return "";
        }
        const std::string_view text = text_.substr(start, position_ - start);
        advance();  // }
        return collapsed(text);
    }

    std::string read_line_comment() {
        advance();  // ;
        const std::size_t start = position_;
        while (!at_end() && peek() != '\n' && peek() != '\r') {
            advance();
        }
        return collapsed(text_.substr(start, position_ - start));
    }

    void add_comment(std::string comment) {
        if (comment.empty()) {
            return;
        }
        PgnGameText& current = game();
        if (current.moves.empty()) {
            current.opening_comments.push_back(std::move(comment));
        } else {
            current.moves.back().comments.push_back(std::move(comment));
        }
    }

    // A variation, with the variations and comments inside it: a ")" in a comment closes nothing.
    void skip_variation() {
        const int line = line_;
        int depth = 0;
        while (!at_end() && result_.error.empty()) {
            const char c = peek();
            if (c == '{') {
                read_brace_comment();
                continue;
            }
            if (c == ';') {
                read_line_comment();
                continue;
            }
            advance();
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (depth == 0) {
                return;
            }
        }
        fail(line, "a variation opened with ( is not closed");
    }

    void skip_nag() {
        advance();  // $
        while (!at_end() && is_digit(peek())) {
            advance();
        }
    }

    void read_symbol() {
        const int line = line_;
        const std::size_t start = position_;
        while (!at_end() && is_symbol_char(peek())) {
            advance();
        }
        const std::string_view symbol = text_.substr(start, position_ - start);
        if (is_result(symbol)) {
            game().result = std::string(symbol);
            return;
        }
        const std::string_view move = move_in_symbol(symbol);
        if (move.empty()) {
            return;
        }
        // Moves after a result begin a game of their own, one without tags.
        if (in_game_ && !game().result.empty()) {
            finish_game();
        }
        game().moves.push_back({std::string(move), line, {}});
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    bool line_start_ = true;
    bool in_game_ = false;
    PgnFileText result_;
};

}  // namespace

std::string PgnGameText::tag(std::string_view name) const {
    for (const auto& [tag_name, value] : tags) {
        if (tag_name == name) {
            return value;
        }
    }
    return "";
}

PgnFileText read_pgn_text(std::string_view text) {
    return PgnScanner(text).read();
}

}  // namespace torvex
