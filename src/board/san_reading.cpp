/*
 * Finds the move a typed text means by comparing it with the generated moves of the position. The
 * text loses its suffixes, is turned into one or two exact spellings, and each spelling that
 * parses becomes a pattern. Moves fitting any of the patterns gather in one legal and one illegal
 * list, and their sizes decide the outcome. Generating moves and writing out candidates both
 * overwrite the position's move list from the current ply on, so moves are held as copies, not as
 * indexes.
 */
#include "board/san_reading.hpp"

#include <algorithm>
#include <optional>

#include "board/legal_moves.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "board/san_notation.hpp"

namespace torvex {

namespace {

// What a text says of its move; 0 in a field means the text leaves it open.
struct SanPattern {
    // A text without a piece letter is a pawn move, so this is the kind unless a letter replaces
    // it.
    int kind = PAWN;
    int castling = 0;
    int from_file = 0;
    int from_rank = 0;
    int to = 0;
    int promotion = 0;
};

constexpr std::string_view IGNORED_SUFFIXES = "+#!?";
constexpr std::string_view PIECE_LETTERS_OF_SAN = "KQRBN";
constexpr std::string_view PROMOTION_LETTERS_OF_SAN = "QRBN";

bool is_file(char c) {
    return c >= 'a' && c <= 'h';
}

bool is_rank(char c) {
    return c >= '1' && c <= '8';
}

std::string_view without_suffixes(std::string_view text) {
    const std::size_t end = text.find_last_not_of(IGNORED_SUFFIXES);
    // A text made up of suffixes alone becomes empty, which parse_pattern then rejects as too
    // short.
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::optional<SanPattern> castling_pattern(std::string_view text) {
    SanPattern pattern;
    pattern.kind = KING;
    if (text == "O-O" || text == "0-0") {
        pattern.castling = CASTLE_KING_SIDE;
        return pattern;
    }
    if (text == "O-O-O" || text == "0-0-0") {
        pattern.castling = CASTLE_QUEEN_SIDE;
        return pattern;
    }
    return std::nullopt;
}

// The file and rank before the target (or the capture's "x"): none, either or both, in that order.
bool read_from_square_part(std::string_view text, SanPattern& pattern) {
    if (!text.empty() && is_file(text.front())) {
        pattern.from_file = text.front() - 'a' + 1;
        text.remove_prefix(1);
    }
    if (!text.empty() && is_rank(text.front())) {
        pattern.from_rank = text.front() - '0';
        text.remove_prefix(1);
    }
    // Anything left over, such as a rank written before its file, makes the whole text unreadable.
    return text.empty();
}

// A text without its suffixes, read exactly: [piece][file][rank][x]square[[=]promotion].
std::optional<SanPattern> parse_pattern(std::string_view text) {
    if (const auto castling = castling_pattern(text)) {
        return castling;
    }
    SanPattern pattern;
    if (!text.empty() && PIECE_LETTERS_OF_SAN.find(text.front()) != std::string_view::npos) {
        pattern.kind = kind_of_piece_letter(text.front());
        text.remove_prefix(1);
    }
    // Only capitals count here, so a small "b" stays a file. With at least three characters,
    // text.back() is still valid after the letter is removed: "e8=Q" shrinks to "e8=" and then to
    // "e8".
    if (text.size() >= 3 && PROMOTION_LETTERS_OF_SAN.find(text.back()) != std::string_view::npos) {
        pattern.promotion = kind_of_piece_letter(text.back());
        text.remove_suffix(1);
        if (text.back() == '=') {
            text.remove_suffix(1);
        }
    }
    // The target is read from the end because what precedes it varies in length: "Nbd7" has lost
    // its "N" by now, gives d7 here and leaves "b" as the from-file.
    if (text.size() < 2 || !is_file(text[text.size() - 2]) || !is_rank(text.back())) {
        return std::nullopt;
    }
    pattern.to = make_square(text[text.size() - 2] - 'a' + 1, text.back() - '0');
    text.remove_suffix(2);
    // The "x" is optional and leaves no trace in the pattern, so "Nf3" and "Nxf3" fit the same
    // moves.
    if (!text.empty() && text.back() == 'x') {
        text.remove_suffix(1);
    }
    if (!read_from_square_part(text, pattern) || (pattern.promotion != 0 && pattern.kind != PAWN)) {
        return std::nullopt;
    }
    return pattern;
}

// A pawn's capture always names the file it comes from; castling is only ever "O-O" or "O-O-O".
bool fits(const Position& position, const MoveRecord& move, const SanPattern& pattern,
          int default_promotion) {
    // Castling fits castling alone, and on the same side; a king move written with its target
    // square, such as "Kg1", does not match it.
    if (pattern.castling != 0 || move.castling != 0) {
        return pattern.castling == move.castling;
    }
    const bool pawn_capture = pattern.kind == PAWN && move.captured != 0;
    // For a promoting move the text's piece decides, or the default if it names none. With a
    // default of QUEEN, "e8" fits just one of the promotions on that square; with 0 it fits none
    // of them. A text that names a piece fits no move without promotion.
    const int promotion = pattern.promotion != 0 ? pattern.promotion : default_promotion;
    return piece_kind(position.board[move.from]) == pattern.kind && move.to == pattern.to &&
           (pattern.from_file == 0 || pattern.from_file == square_file(move.from)) &&
           (pattern.from_rank == 0 || pattern.from_rank == square_rank(move.from)) &&
           (move.promotion == 0 || move.promotion == promotion) &&
           (pattern.promotion == 0 || move.promotion != 0) &&
           (!pawn_capture || pattern.from_file != 0);
}

bool is_one_case(std::string_view text) {
    const bool has_capital =
        std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool has_small =
        std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // Digits and signs have no case, so "0-0" passes as well.
    return !(has_capital && has_small);
}

// The text in small letters, as a pawn move or castling would be written: a last letter after
// the target or "=" is the promotion's piece, and "o" can only be castling's.
std::string as_pawn_move(std::string_view text) {
    std::string reading;
    for (const char c : text) {
        const char small = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        reading += small == 'o' ? 'O' : small;
    }
    // "E8Q" has become "e8q" and ends as "e8Q", since parse_pattern takes promotion letters only
    // as capitals. In "bxc3" the last character is a digit, so nothing changes.
    const bool after_target = reading.size() >= 3 && (is_rank(reading[reading.size() - 2]) ||
                                                      reading[reading.size() - 2] == '=');
    if (after_target && std::string_view("qrbn").find(reading.back()) != std::string_view::npos) {
        reading.back() = static_cast<char>(reading.back() - 'a' + 'A');
    }
    return reading;
}

// The ways a text can be meant: itself, or for a text in one case the piece move (unless a small
// "b" begins it) and the pawn move.
std::vector<std::string> readings(std::string_view text, LetterCase letter_case) {
    if (letter_case == LetterCase::exact || !is_one_case(text)) {
        return {std::string(text)};
    }
    std::string pawn_move = as_pawn_move(text);
    std::vector<std::string> ways;
    // "BC3" can mean the bishop move "Bc3" or the pawn capture "bc3", so both are tried; "bc3"
    // typed small is left to the pawn. The test reads pawn_move, whose first letter is already
    // small, so capital and small input share one list of letters.
    if (!text.empty() && text.front() != 'b' &&
        std::string_view("kqrbn").find(pawn_move.front()) != std::string_view::npos) {
        std::string piece_move = pawn_move;
        piece_move.front() = static_cast<char>(piece_move.front() - 'a' + 'A');
        ways.push_back(piece_move);
    }
    ways.push_back(pawn_move);
    return ways;
}

// Collected over all readings of a text; the illegal moves matter only when no legal one fits.
struct Fits {
    std::vector<MoveRecord> legal;
    std::vector<MoveRecord> illegal;
};

void add_fitting_moves(Position& position, const SanPattern& pattern, int default_promotion,
                       Fits& found) {
    // Depth 1 asks for quiet moves too, not just captures, promotions and castling.
    generate_moves(position, 1);
    for (int index = position.ply_list_start[position.ply];
         index < position.ply_list_start[position.ply + 1]; ++index) {
        const MoveRecord move = position.move_list[index];
        if (!fits(position, move, pattern, default_promotion)) {
            continue;
        }
        auto& list = move_is_legal(position, index) ? found.legal : found.illegal;
        // A move already listed is not added again, since a second copy would turn a single match
        // into an ambiguous one.
        if (std::find(list.begin(), list.end(), move) == list.end()) {
            list.push_back(move);
        }
    }
}

SanReading outcome_of(Position& position, const Fits& found) {
    SanReading reading;
    if (found.legal.size() == 1) {
        reading.outcome = SanOutcome::found;
        reading.move = found.legal.front();
    } else if (found.legal.size() > 1) {
        reading.outcome = SanOutcome::ambiguous;
        for (const MoveRecord& move : found.legal) {
            // Full notation tells the candidates apart, for example "Nbd2" and "Nfd2" for a typed
            // "Nd2". san_notation uses the move list as scratch, which leaves the copies in found
            // untouched.
            reading.candidates.push_back(san_notation(position, move));
        }
    } else if (!found.illegal.empty()) {
        reading.outcome = SanOutcome::leaves_king_in_check;
        reading.move = found.illegal.front();
    } else {
        reading.outcome = SanOutcome::no_such_move;
    }
    return reading;
}

}  // namespace

SanReading read_san(Position& position, std::string_view text, LetterCase letter_case) {
    const std::string_view move_part = without_suffixes(text);
    // Exact reading demands that a promotion name its piece; otherwise a missing piece means a
    // queen.
    const int default_promotion = letter_case == LetterCase::exact ? 0 : QUEEN;
    Fits found;
    std::optional<SanPattern> first_pattern;
    for (const std::string& way : readings(move_part, letter_case)) {
        if (const auto pattern = parse_pattern(way)) {
            first_pattern = first_pattern ? first_pattern : pattern;
            add_fitting_moves(position, *pattern, default_promotion, found);
        }
    }
    // A text that no reading can parse ends here, apart from one that parses but fits nothing,
    // which outcome_of reports as no_such_move.
    if (!first_pattern) {
        return {};
    }
    SanReading reading = outcome_of(position, found);
    // These fields describe the text by its first reading that parsed, and are filled in even when
    // no move was found.
    reading.castling = first_pattern->castling;
    reading.kind = first_pattern->kind;
    reading.to = first_pattern->to;
    return reading;
}

}  // namespace torvex
