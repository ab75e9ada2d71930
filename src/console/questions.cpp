#include "console/questions.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>

#include "board/legal_moves.hpp"
#include "board/move_notation.hpp"
#include "board/san_notation.hpp"
#include "console/answer_layout.hpp"
#include "console/attack_question.hpp"
#include "console/clocks.hpp"
#include "console/countdown.hpp"
#include "console/diagonal_question.hpp"
#include "console/game_fen.hpp"
#include "console/material_question.hpp"
#include "console/move_in_words.hpp"
#include "console/played_moves.hpp"
#include "console/recent_moves_question.hpp"
#include "console/square_contents.hpp"
#include "console/strength_words.hpp"
#include "text/letter_case.hpp"
#include "text/words.hpp"

namespace torvex {

namespace {

// The kinds in the order a player counts them.
constexpr std::array<int, 6> KINDS_IN_ORDER{KING, QUEEN, ROOK, BISHOP, KNIGHT, PAWN};

// Each answer is made twice: once to be shown and once to be said. The voice names the squares
// as the player chose and says moves in words, since notation read aloud is spelled out letter by
// letter.
struct Asked {
    const GameState& state;
    const PgnGame& game;
    std::string_view argument;
    Console& console;
    bool spoken;
};

FileNames names_of(const Asked& asked) {
    return asked.state.wording.files;
}

// The squares are named as the player chose when said, by their letters on the screen. Moves in
// words take the player's names on the screen too (names_of): they are words, not notation.
FileNames names_for(const Asked& asked) {
    return asked.spoken ? names_of(asked) : FileNames::Letters;
}

std::string square_text(const Asked& asked, int square) {
    return asked.spoken ? square_in_words(square, names_of(asked)) : square_name(square);
}

std::string file_text(const Asked& asked, int file) {
    return asked.spoken ? file_in_words(file, names_of(asked)) : std::string(1, file_letter(file));
}

std::string san_text(const Asked& asked, const std::string& san) {
    return asked.spoken ? san_in_words(san, names_of(asked)) : san;
}

std::string side_title(int side) {
    return capitalised(side_name(side));
}

// Move numbers count from the number of the position the game began from, as in the game file.
int move_number(const GameState& state, const PgnGame& game) {
    const int first_side =
        state.half_move_count % 2 == 0 ? state.side_to_move : -state.side_to_move;
    return (state.half_move_count + (first_side == BLACK ? 1 : 0)) / 2 +
           fen_move_number(game.start_fen);
}

// Gives "12. Nf3" for White and "12... Nc6" for Black.
std::string numbered(const PlayedMove& move) {
    return std::to_string(move.number) + (move.side == WHITE ? ". " : "... ") + move.san;
}

// "White to move, move 12." and how the side to move stands, or how the game ended when it
// ended with moves left.
std::string turn_sentence(const GameState& state, const PgnGame& game) {
    const int side = state.side_to_move;
    std::string sentence =
        side_title(side) + " to move, move " + std::to_string(move_number(state, game)) + ".";
    switch (standing_of(state)) {
        case Standing::Check:
            sentence += " " + side_title(side) + " is in check.";
            break;
        case Standing::Checkmate:
            sentence += " " + side_title(side) + " is checkmated, " +
                        std::string(side_name(-side)) + " wins.";
            break;
        case Standing::Stalemate:
            sentence += " Stalemate: " + std::string(side_name(side)) +
                        " has no legal move, the game is drawn.";
            break;
        case Standing::InPlay:
            break;
    }
    const std::string ending = ending_announcement(game_outcome(game));
    if (!ending.empty()) {
        sentence += ending + ".";
    }
    return sentence;
}

// On the screen the notation and the words ("3... Nf6, knight g8 to f6"); the voice gives the words
// alone.
std::string last_move_sentence(const Asked& asked, const PlayedMove& move) {
    const std::string whose = side_title(move.side) + "'s last move";
    if (asked.spoken) {
        return whose + ", move " + std::to_string(move.number) + ": " + move.words + ".";
    }
    return whose + ": " + numbered(move) + ", " + move.words + ".";
}

Answer last_moves(const Asked& asked) {
    const std::vector<PlayedMove> moves = played_moves(asked.game, names_of(asked));
    if (moves.empty()) {
        return {sentence("No move has been played yet.")};
    }
    Answer answer;
    for (std::size_t k = moves.size() >= 2 ? moves.size() - 2 : 0; k < moves.size(); ++k) {
        answer.push_back(sentence(last_move_sentence(asked, moves[k])));
    }
    if (moves.size() == 1) {
        answer.push_back(sentence(side_title(-moves[0].side) + " has not moved yet."));
    }
    return answer;
}

Answer turn(const Asked& asked) {
    return {sentence(turn_sentence(asked.state, asked.game))};
}

// The moves of one number: white's and black's, or black's alone where the game began with it.
using WholeMove = std::vector<PlayedMove>;

std::vector<WholeMove> whole_moves_of(const std::vector<PlayedMove>& moves) {
    std::vector<WholeMove> whole_moves;
    for (const PlayedMove& move : moves) {
        if (move.side == WHITE || whole_moves.empty()) {
            whole_moves.emplace_back();
        }
        whole_moves.back().push_back(move);
    }
    return whole_moves;
}

// "12. Nf3 Nc6"
std::string whole_move_shown(const WholeMove& whole) {
    std::string text = numbered(whole[0]);
    for (std::size_t k = 1; k < whole.size(); ++k) {
        text += " " + whole[k].san;
    }
    return text;
}

// "Move 12: knight f3; knight c6." or "Move 1, black: king d7."
std::string whole_move_said(const Asked& asked, const WholeMove& whole) {
    std::string text =
        "Move " + std::to_string(whole[0].number) + (whole[0].side == BLACK ? ", black: " : ": ");
    for (std::size_t k = 0; k < whole.size(); ++k) {
        text += (k == 0 ? "" : "; ") + san_text(asked, whole[k].san);
    }
    return text + ".";
}

// Whole moves are never split across rows, so every row begins with a number. The voice says the
// moves of the rows shown, each whole move a sentence.
Answer history(const Asked& asked) {
    const std::vector<WholeMove> whole_moves =
        whole_moves_of(played_moves(asked.game, std::nullopt));
    const Line ending = sentence(turn_sentence(asked.state, asked.game));
    if (whole_moves.empty()) {
        return {sentence("No move has been played yet."), ending};
    }
    std::vector<std::string> shown;
    for (const WholeMove& whole : whole_moves) {
        shown.push_back(whole_move_shown(whole));
    }
    // Each row becomes a line of its own, so that the rows that fit can be chosen.
    Rows move_rows = rows_of(shown);
    const std::size_t room = ANSWER_ROWS - 1 - rows_of(ending).size();
    Answer answer;
    if (move_rows.size() > room) {
        move_rows.erase(move_rows.begin(), move_rows.end() - static_cast<std::ptrdiff_t>(room));
        answer.push_back(sentence("The latest moves, from move " +
                                  std::to_string(std::stoi(move_rows[0])) +
                                  " (the earlier ones do not fit):"));
    } else {
        answer.push_back(sentence("The game so far:"));
    }
    if (asked.spoken) {
        const int first_number = std::stoi(move_rows[0]);
        for (const WholeMove& whole : whole_moves) {
            if (whole[0].number >= first_number) {
                answer.push_back(sentence(whole_move_said(asked, whole)));
            }
        }
    } else {
        for (const std::string& row : move_rows) {
            answer.push_back(Line{row.substr(1)});
        }
    }
    answer.push_back(ending);
    return answer;
}

// Squares file by file, a to h, each from rank 1 up.
std::vector<std::string> squares_holding(const Asked& asked, int code) {
    std::vector<std::string> squares;
    for (int file = 1; file <= 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            const int square = make_square(file, rank);
            if (asked.state.board[square] == code) {
                squares.push_back(square_text(asked, square));
            }
        }
    }
    return squares;
}

std::string kind_name(int kind, std::size_t count) {
    return count == 1 ? std::string(piece_name(kind)) : plural_piece_name(kind);
}

// "White knights: b1, g1", "White queen: d1", "Black rooks: none".
Line pieces_line(const Asked& asked, int side, int kind) {
    const std::vector<std::string> squares = squares_holding(asked, side * kind);
    std::string text = side_title(side) + " ";
    text += kind_name(kind, squares.size());
    text += ":";
    if (squares.empty()) {
        text += " none";
    }
    for (std::size_t k = 0; k < squares.size(); ++k) {
        text += (k == 0 ? " " : ", ") + squares[k];
    }
    return sentence(text);
}

// The kinds a side has, one after the other as a listener takes them in:
// "White: king g1, rook a1, pawns a2 b2 c2 f2".
Line side_pieces_said(const Asked& asked, int side) {
    std::string text = side_title(side) + ":";
    const char* separator = " ";
    for (const int kind : KINDS_IN_ORDER) {
        const std::vector<std::string> squares = squares_holding(asked, side * kind);
        if (squares.empty()) {
            continue;
        }
        text += separator + kind_name(kind, squares.size());
        for (const std::string& square : squares) {
            text += " " + square;
        }
        separator = ", ";
    }
    return sentence(text);
}

// A piece letter in either case ("n" is a knight, as is "N") or a piece name, single or plural;
// -1 for anything else.
int kind_named(std::string_view text) {
    const std::string name = lower_case(text);
    for (const int kind : KINDS_IN_ORDER) {
        if (name == std::string(1, lower_case(PIECE_LETTERS[kind])) || name == piece_name(kind) ||
            name == plural_piece_name(kind)) {
            return kind;
        }
    }
    return -1;
}

Answer pieces(const Asked& asked) {
    Answer answer;
    if (asked.argument.empty()) {
        for (const int side : {WHITE, BLACK}) {
            if (asked.spoken) {
                answer.push_back(side_pieces_said(asked, side));
                continue;
            }
            for (const int kind : KINDS_IN_ORDER) {
                if (!squares_holding(asked, side * kind).empty()) {
                    answer.push_back(pieces_line(asked, side, kind));
                }
            }
        }
        return answer;
    }
    const int kind = kind_named(asked.argument);
    if (kind < 0) {
        return {sentence("/p takes a piece: K, Q, R, B, N or P (or its name), for example /p n")};
    }
    for (const int side : {WHITE, BLACK}) {
        answer.push_back(pieces_line(asked, side, kind));
    }
    return answer;
}

Answer squares(const Asked& asked) {
    const std::string name = lower_case(asked.argument);
    if (const int square = square_named(name); square != 0) {
        return {sentence(square_text(asked, square) + ": " + contents(asked.state, square))};
    }
    std::vector<int> line;
    if (name.size() == 1 && is_file_letter(name[0])) {
        const int file = name[0] - 'a' + 1;
        for (int rank = 1; rank <= 8; ++rank) {
            line.push_back(make_square(file, rank));
        }
        return line_of_squares(asked.state, "File " + file_text(asked, file), line,
                               names_for(asked));
    }
    if (name.size() == 1 && is_rank_digit(name[0])) {
        for (int file = 1; file <= 8; ++file) {
            line.push_back(make_square(file, name[0] - '0'));
        }
        return line_of_squares(asked.state, "Rank " + name, line, names_for(asked));
    }
    return {sentence("/s takes a square, a file or a rank, for example /s e4, /s e or /s 4")};
}

// from and kind are there for choosing and sorting moves; san is what the answer shows.
struct LegalMove {
    int from;
    int kind;
    std::string san;
};

// The side to move's legal moves, the king's first and the pawns' last, each kind in the order
// they were generated.
std::vector<LegalMove> named_legal_moves(const Position& position) {
    // The notation of a move makes it to see whether it checks: a working copy of the position.
    const auto scratch = std::make_unique<Position>(position);
    std::vector<LegalMove> moves;
    for (const MoveRecord& record : legal_moves(position)) {
        const int kind = piece_kind(position.board[record.from]);
        moves.push_back({record.from, kind, san_notation(*scratch, record)});
    }
    const auto rank_of_kind = [](int kind) {
        return std::find(KINDS_IN_ORDER.begin(), KINDS_IN_ORDER.end(), kind) -
               KINDS_IN_ORDER.begin();
    };
    std::stable_sort(moves.begin(), moves.end(), [&](const LegalMove& a, const LegalMove& b) {
        return rank_of_kind(a.kind) < rank_of_kind(b.kind);
    });
    return moves;
}

// The moves one after the other. The voice pauses between two at a semicolon, since a move's
// words may hold a comma (", check").
std::vector<std::string> move_items(const Asked& asked, const std::vector<LegalMove>& moves) {
    std::vector<std::string> items;
    for (const LegalMove& move : moves) {
        items.push_back(san_text(asked, move.san));
    }
    for (std::size_t k = 0; asked.spoken && k + 1 < items.size(); ++k) {
        items[k] += ";";
    }
    return items;
}

// The moves that do more than go to a square, named in words: a reader of the notation alone could
// miss an "x" or a "+".
void add_notable_moves(const Asked& asked, Answer& answer, const std::vector<LegalMove>& moves) {
    struct Group {
        const char* title;
        bool (*holds)(const std::string& san);
    };
    static constexpr std::array<Group, 5> GROUPS{{
        {"Captures", [](const std::string& san) { return san.find('x') != std::string::npos; }},
        {"Checks", [](const std::string& san) { return san.back() == '+'; }},
        {"Checkmates", [](const std::string& san) { return san.back() == '#'; }},
        {"Castling", [](const std::string& san) { return san[0] == 'O'; }},
        {"Promotions", [](const std::string& san) { return san.find('=') != std::string::npos; }},
    }};
    for (const Group& group : GROUPS) {
        std::vector<LegalMove> members;
        std::copy_if(moves.begin(), moves.end(), std::back_inserter(members),
                     [&](const LegalMove& move) { return group.holds(move.san); });
        if (!members.empty()) {
            answer.push_back(listing(std::string(group.title) + ":", move_items(asked, members)));
        }
    }
}

Answer moves_answer(const Asked& asked, const std::string& head,
                    const std::vector<LegalMove>& moves) {
    Answer answer{sentence(head)};
    if (!moves.empty()) {
        answer.push_back(move_items(asked, moves));
        add_notable_moves(asked, answer, moves);
    }
    return answer;
}

Answer all_moves(const Asked& asked) {
    const GameState& state = asked.state;
    const int side = state.side_to_move;
    const std::vector<LegalMove> moves = named_legal_moves(state);
    std::string head = side_title(side);
    switch (standing_of(state)) {
        case Standing::Checkmate:
            return {sentence(head + " has no legal move: checkmate, " +
                             std::string(side_name(-side)) + " wins.")};
        case Standing::Stalemate:
            return {sentence(head + " has no legal move: stalemate, the game is drawn.")};
        case Standing::Check:
            head += " is in check and";
            break;
        case Standing::InPlay:
            break;
    }
    return moves_answer(
        asked, head + " has " + counted(moves.size(), "legal move:", "legal moves:"), moves);
}

// The legal moves of some of the side to move's pieces: "White's knights have 3 legal moves:".
template <typename Chosen>
Answer some_moves(const Asked& asked, const std::string& pieces, bool plural,
                  const Chosen& chosen) {
    std::vector<LegalMove> moves = named_legal_moves(asked.state);
    std::erase_if(moves, [&](const LegalMove& move) { return !chosen(move); });
    const std::string count =
        moves.empty() ? "no legal move." : counted(moves.size(), "legal move:", "legal moves:");
    return moves_answer(asked, pieces + (plural ? " have " : " has ") + count, moves);
}

Answer moves_from(const Asked& asked, int square) {
    const GameState& state = asked.state;
    const int code = state.board[square];
    const std::string name = square_text(asked, square);
    if (code == EMPTY) {
        return {sentence(name + " is empty.")};
    }
    const std::string piece = "The " + contents(state, square) + " on " + name;
    if ((code > 0 ? WHITE : BLACK) != state.side_to_move) {
        return {sentence(piece + " cannot move now: " + std::string(side_name(state.side_to_move)) +
                         " is to move.")};
    }
    return some_moves(asked, piece, false,
                      [&](const LegalMove& move) { return move.from == square; });
}

// As in the notation, a capital is a piece and a small letter a file: "/m B" asks for the bishops,
// "/m b" for the pawns on the b file. Names ("knight") and the other letters in either case are
// pieces. A side has one king, so the king's moves are those of one piece.
Answer moves(const Asked& asked) {
    const GameState& state = asked.state;
    const std::string_view argument = asked.argument;
    if (argument.empty()) {
        return all_moves(asked);
    }
    if (const int square = square_named(argument); square != 0) {
        return moves_from(asked, square);
    }
    const std::string side = side_title(state.side_to_move) + "'s ";
    if (argument.size() == 1 && is_file_letter(argument[0])) {
        const int file = argument[0] - 'a' + 1;
        return some_moves(asked, side + "pawns on the " + file_text(asked, file) + " file", true,
                          [&](const LegalMove& move) {
                              return move.kind == PAWN && square_file(move.from) == file;
                          });
    }
    if (const int kind = kind_named(argument); kind >= 0) {
        const bool plural = kind != KING;
        return some_moves(asked,
                          side + (plural ? plural_piece_name(kind) : std::string(piece_name(kind))),
                          plural, [&](const LegalMove& move) { return move.kind == kind; });
    }
    return {
        sentence("/m takes nothing, a square, a piece or a file, for example /m g1, /m N or /m e")};
}

// "White: 4 minutes, 37 seconds, running."
Answer time_left(const Asked& asked) {
    const GameState& state = asked.state;
    Answer answer;
    for (const int side : {WHITE, BLACK}) {
        const bool runs = clock_running(state) && side == state.side_to_move;
        answer.push_back(sentence(side_title(side) + ": " +
                                  time_in_words(seconds_left(state, asked.console, side)) +
                                  (runs ? ", running." : ".")));
    }
    return answer;
}

Answer clocks(const Asked& asked) {
    if (has_time_limit(asked.state)) {
        return time_left(asked);
    }
    const GameState& state = asked.state;
    const bool running = state.clock_start_mark != 0;
    const int32_t uncharged = uncharged_seconds(state, asked.console);
    Answer answer;
    for (const int side : {WHITE, BLACK}) {
        int32_t total = side == WHITE ? state.white_time_total : state.black_time_total;
        const bool runs = running && side == state.side_to_move;
        if (runs) {
            total += uncharged;
        }
        answer.push_back(sentence(side_title(side) + "'s clock: " + duration(total) +
                                  (runs ? ", running." : ".")));
    }
    return answer;
}

// "Search depth 5, about 1700."
Answer level(const Asked& asked) {
    return {sentence("Search" + strength_line(asked.state.search_depth))};
}

// The FEN alone on its row, so that it can be copied from the screen as it stands.
Answer fen(const Asked& asked) {
    return {Line{game_fen(asked.state, asked.game)}};
}

Answer why_refused(const Asked& asked) {
    const Refusal& refusal = asked.state.last_refusal;
    const std::string& reason = asked.spoken ? refusal.said : refusal.shown;
    return {sentence(reason.empty() ? std::string("No line has been refused since the last move.")
                                    : reason + ".")};
}

Answer attacks(const Asked& asked) {
    return attacks_answer(asked.state, asked.argument, names_for(asked));
}

Answer diagonals(const Asked& asked) {
    return diagonals_answer(asked.state, asked.argument, names_for(asked));
}

Answer material(const Asked& asked) {
    return material_answer(asked.state, asked.game);
}

Answer recent_moves(const Asked& asked) {
    return recent_moves_answer(asked.game, asked.argument, names_of(asked));
}

// Declared ahead because the table points to this function and the function walks the table.
Answer question_list(const Asked&);

// Tells answer_of whether to refuse an argument, accept it or insist on it, so the answering
// functions need not check for a missing or surplus one.
enum class Argument { None, Optional, Required };

// Ties a question's name to the function that answers it and to the help row, which also serves as
// its usage message.
struct Question {
    std::string_view name;  // asked by its first letters, at least one
    Argument argument;
    Answer (*answer)(const Asked&);
    std::string_view help;  // one row of the list
};

constexpr std::array<Question, 15> QUESTIONS{{
    {"last", Argument::None, last_moves, "/l       the last move of each side"},
    {"turn", Argument::None, turn, "/t       whose move it is, the move number, check, mate"},
    {"history", Argument::None, history, "/h       the game so far"},
    {"pieces", Argument::Optional, pieces,
     "/p       where the pieces stand; /p n: the knights (K, Q, R, B, N, P)"},
    {"square", Argument::Required, squares,
     "/s e4    what stands on a square; /s e: on a file; /s 4: on a rank"},
    {"moves", Argument::Optional, moves,
     "/m       the legal moves; /m g1, /m N, /m e: of a piece, a kind, a file"},
    {"clocks", Argument::None, clocks, "/c       both clocks"},
    {"level", Argument::None, level, "/level   the search depth and the strength it plays at"},
    {"fen", Argument::None, fen, "/f       the position in FEN, for another program"},
    {"why", Argument::None, why_refused, "/w       why the last move typed was refused"},
    {"attacks", Argument::Optional, attacks,
     "/a e5    what attacks and defends a square; /a: the hanging pieces"},
    {"diagonals", Argument::Required, diagonals, "/d e4    the two diagonals through a square"},
    {"x", Argument::None, material, "/x       the pieces taken and the material"},
    {"recent", Argument::Optional, recent_moves,
     "/r 8     the last 8 half-moves in words (/r: the last 5)"},
    {"?", Argument::None, question_list, "/?       this list"},
}};

// The rows of the list keep their columns: each is one piece.
Answer question_list(const Asked&) {
    Answer answer{sentence("Questions, asked at the prompt (they change nothing in the game):")};
    for (const Question& question : QUESTIONS) {
        answer.push_back(Line{std::string(question.help)});
    }
    answer.push_back(sentence("Written the same way, but they end the game:"));
    answer.push_back(Line{"/resign  give the game up (asks for a yes)"});
    answer.push_back(Line{"/draw    offer a draw"});
    return answer;
}

const Question* question_named(std::string_view word) {
    const std::string name = lower_case(word);
    for (const Question& question : QUESTIONS) {
        // Any beginning of the name will do: "h", "hist" and "history" match, "histories" does
        // not. An empty word is ruled out, since every name starts with it.
        if (!name.empty() && question.name.starts_with(name)) {
            return &question;
        }
    }
    return nullptr;
}

// One line, however long the line typed: the word asked is cut to fit.
Answer unknown(std::string_view word) {
    constexpr std::size_t SHOWN = 20;
    return {sentence("Unknown question /" + std::string(word.substr(0, SHOWN)) +
                     ": /? lists the questions")};
}

Answer answer_of(const GameState& state, const PgnGame& game, std::string_view question,
                 Console& console, bool spoken) {
    const std::string_view asked = trimmed(question.substr(1));
    const std::size_t blank = std::min(asked.find(' '), asked.size());
    const std::string_view word = asked.substr(0, blank);
    const std::string_view argument = trimmed(asked.substr(blank));
    const Question* found =
        word.empty() || lower_case(word) == "help" ? question_named("?") : question_named(word);
    if (found == nullptr) {
        return unknown(word);
    }
    if ((found->argument == Argument::None && !argument.empty()) ||
        (found->argument == Argument::Required && argument.empty())) {
        return {Line{"Usage: " + std::string(found->help)}};
    }
    return found->answer(Asked{state, game, argument, console, spoken});
}

}  // namespace

// The slash must be the very first character; a line with a blank before it is not a question.
bool is_question(std::string_view line) {
    return !line.empty() && line[0] == '/';
}

std::vector<std::string> answer_question(const GameState& state, const PgnGame& game,
                                         std::string_view question, Console& console) {
    return rows_of(answer_of(state, game, question, console, false));
}

void ask_question(const GameState& state, const PgnGame& game, std::string_view question,
                  Console& console) {
    console.move_cursor(1, 1);
    for (const std::string& row : rows_of(answer_of(state, game, question, console, false))) {
        console.print_text(row, true);
    }
    console.speak(spoken(answer_of(state, game, question, console, true)));
}

}  // namespace torvex
