#include "console/move_entry.hpp"

#include <optional>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "board/san_notation.hpp"
#include "board/san_reading.hpp"
#include "console/move_in_words.hpp"
#include "console/move_refusal.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

constexpr int NOT_FOUND = -1;
constexpr const char* ILLEGAL_LINE = " Illegal move or unknown Command";

// The first generated move of the current ply with these squares, or NOT_FOUND.
int find_generated_move(GameState& game, int from, int to) {
    generate_moves(game, 1);
    const int first = game.ply_list_start[game.ply];
    const int end = game.ply_list_start[game.ply + 1];
    for (int index = first; index < end; ++index) {
        if (game.move_list[index].from == from && game.move_list[index].to == to) {
            return index;
        }
    }
    return NOT_FOUND;
}

// The promotion records stand in the order queen, knight, bishop, rook.
int promotion_offset(std::string_view text) {
    if (text.size() < 5) {
        return 0;
    }
    switch (text[4]) {
        case 'N':
            return 1;
        case 'B':
            return 2;
        case 'R':
            return 3;
        default:
            return 0;
    }
}

// The player knows the move; hearing its squares (and the piece a pawn becomes) confirms that it
// was taken.
std::string move_briefly(const GameState& game, const MoveRecord& move) {
    const FileNames names = game.wording.files;
    std::string words = square_in_words(move.from, names) + " " + square_in_words(move.to, names);
    if (move.promotion != 0) {
        words += " ";
        words += piece_name(move.promotion);
    }
    return words;
}

// Two squares at the start make a from-to line, whatever follows them.
bool is_from_to_line(std::string_view upper) {
    return upper.size() >= 4 && parse_square(upper.substr(0, 2)) != 0 &&
           parse_square(upper.substr(2, 2)) != 0;
}

std::optional<MoveRecord> from_to_move(GameState& game, std::string_view upper) {
    const int index = find_generated_move(game, parse_square(upper.substr(0, 2)),
                                          parse_square(upper.substr(2, 2)));
    if (index == NOT_FOUND) {
        return std::nullopt;
    }
    const MoveRecord& move = game.move_list[index];
    return move.promotion != 0 ? game.move_list[index + promotion_offset(upper)] : move;
}

// "Nbd2 or Nfd2", "Qa1b2+, Qcb2+ or Q3b2+"
std::string choices(const std::vector<std::string>& candidates) {
    std::string text;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (index > 0) {
            text += index + 1 == candidates.size() ? " or " : ", ";
        }
        text += candidates[index];
    }
    return text;
}

void refuse_as_ambiguous(const GameState& game, const std::vector<std::string>& candidates,
                         MoveEntry& entry) {
    std::vector<std::string> said;
    for (const std::string& san : candidates) {
        said.push_back(san_in_words(san, game.wording.files));
    }
    entry.refusal = " Ambiguous: " + choices(candidates);
    entry.reason = {entry.refusal.substr(1), "Ambiguous: " + choices(said)};
}

// reason_in gives the reason with the squares named as the files it is given name them.
template <typename Reason>
void refuse_as_illegal(const GameState& game, Reason reason_in, MoveEntry& entry) {
    entry.refusal = ILLEGAL_LINE;
    entry.reason = {"Illegal move: " + reason_in(FileNames::Letters),
                    "Illegal move: " + reason_in(game.wording.files)};
}

std::optional<MoveRecord> typed_from_to_move(GameState& game, std::string_view upper,
                                             MoveEntry& entry) {
    std::optional<MoveRecord> move = from_to_move(game, upper);
    if (!move) {
        const int from = parse_square(upper.substr(0, 2));
        const int to = parse_square(upper.substr(2, 2));
        refuse_as_illegal(
            game, [&](FileNames files) { return unplayable_move_reason(game, from, to, files); },
            entry);
    }
    return move;
}

// "B1e3", a bishop told apart from another on its file by its rank, also begins with two squares.
bool may_be_bishop_by_rank(std::string_view line) {
    return line.size() >= 4 && line[0] == 'B' && line[1] >= '1' && line[1] <= '8';
}

// A line that reads as a from-to move and as a bishop's move keeps either meaning that names a
// move; when both do, it is refused naming both, so that neither is played unasked.
std::optional<MoveRecord> typed_from_to_or_bishop_move(GameState& game, std::string_view line,
                                                       std::string_view upper, MoveEntry& entry) {
    const SanReading bishop = read_san(game, line, LetterCase::one_case_either_way);
    const bool names_a_bishop_move = (bishop.outcome == SanOutcome::found ||
                                      bishop.outcome == SanOutcome::leaves_king_in_check) &&
                                     piece_kind(game.board[bishop.move.from]) == BISHOP;
    if (!names_a_bishop_move) {
        return typed_from_to_move(game, upper, entry);
    }
    const std::optional<MoveRecord> from_to = from_to_move(game, upper);
    if (!from_to) {
        return bishop.move;
    }
    refuse_as_ambiguous(game, {san_notation(game, bishop.move), san_notation(game, *from_to)},
                        entry);
    return std::nullopt;
}

// The line is repeated cut short, and with "?" for every byte that is not printable ASCII, so that
// no control byte typed goes back to the terminal or the voice.
void refuse_as_unknown(std::string_view line, MoveEntry& entry) {
    constexpr std::size_t SHOWN = 20;
    std::string shown(line.substr(0, SHOWN));
    for (char& c : shown) {
        c = c >= ' ' && c <= '~' ? c : '?';
    }
    entry.refusal = ILLEGAL_LINE;
    entry.reason = {"Unknown command: " + shown, "Unknown command: " + shown};
}

// The move the line names, possibly one that leaves the own king attacked; otherwise the refusal.
std::optional<MoveRecord> typed_move(GameState& game, std::string_view line, MoveEntry& entry) {
    const std::string upper = upper_case(std::string(line));
    if (is_from_to_line(upper)) {
        return may_be_bishop_by_rank(line) ? typed_from_to_or_bishop_move(game, line, upper, entry)
                                           : typed_from_to_move(game, upper, entry);
    }
    const SanReading reading = read_san(game, line, LetterCase::one_case_either_way);
    switch (reading.outcome) {
        case SanOutcome::found:
        case SanOutcome::leaves_king_in_check:
            return reading.move;
        case SanOutcome::ambiguous:
            refuse_as_ambiguous(game, reading.candidates, entry);
            break;
        case SanOutcome::no_such_move:
            refuse_as_illegal(
                game,
                [&](FileNames files) {
                    return reading.castling != 0
                               ? unplayable_castling_reason(game, reading.castling, files)
                               : unplayable_notation_reason(game, reading.kind, reading.to, files);
                },
                entry);
            break;
        case SanOutcome::not_notation:
            refuse_as_unknown(line, entry);
            break;
    }
    return std::nullopt;
}

// The index of the move in the root's list: a move found one ply up would lie beyond the new
// root's range, where the next list made after it (PM) overwrites it before a take back can
// unmake it; the root's own list keeps it safe.
int root_index_of(GameState& game, const MoveRecord& move) {
    rebase_root(game);
    generate_moves(game, 1);
    int index = game.ply_list_start[0];
    while (game.move_list[index].from != move.from || game.move_list[index].to != move.to ||
           game.move_list[index].promotion != move.promotion) {
        ++index;
    }
    return index;
}

bool leaves_king_attacked(GameState& game, int index) {
    const int saved_last_move = game.last_made_move;
    make_move(game, index);
    const bool attacked = king_attacked(game, -game.side_to_move);
    unmake_move(game, index);
    game.last_made_move = saved_last_move;
    return attacked;
}

// The move is shown as not played, and the king it would expose named; a listener hears why.
void refuse_exposing_move(GameState& game, Console& console, int index, MoveEntry& entry) {
    const int mover = game.side_to_move;
    refuse_as_illegal(
        game, [&](FileNames files) { return exposed_king_reason(game, index, files); }, entry);
    if (console.brief()) {
        return;
    }
    const MoveRecord& move = game.move_list[index];
    const int king = piece_kind(game.board[move.from]) == KING ? move.to : king_square(game, mover);
    console.print_text(" Not played: ");
    console.print_text(move_text(game, index));
    console.print_text(std::string(mover == WHITE ? " White king on " : " Black king on ") +
                           square_name(king) + " would be checked",
                       true);
}

}  // namespace

void print_move(const GameState& game, Console& console, int index) {
    console.print_text(move_text(game, index));
}

MoveEntry try_player_move(GameState& game, Console& console, GameRecord& record,
                          std::string_view line) {
    MoveEntry entry;
    const std::optional<MoveRecord> move = typed_move(game, line, entry);
    if (!move) {
        return entry;
    }
    const int index = root_index_of(game, *move);
    if (leaves_king_attacked(game, index)) {
        refuse_exposing_move(game, console, index, entry);
        return entry;
    }
    console.print_text(" Your Move: ");
    print_move(game, console, index);
    make_move(game, index);
    console.print_text("", true);
    // Two players both need to hear each move, as neither hears a reply.
    if (game.wording.echo_own_move || game.player_vs_player) {
        console.speak(move_briefly(game, game.move_list[index]));
    }
    record.record_move(game, index);
    entry.played = true;
    return entry;
}

}  // namespace torvex
