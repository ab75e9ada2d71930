/*
 * Keeps a game as its starting position and a list of moves, and appends it to a file as a PGN
 * record. The notation, the result and the players' names are not stored along the way but worked
 * out by replaying the list on a separate board. begin_game or resume_game comes first, add_move
 * and take_back then follow the board, and decide sets an ending that the board does not show. Two
 * flags govern writing: written_ keeps an unchanged game from being appended twice, and output_on_
 * ends the attempts after a failure.
 */
#include "console/pgn_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>

#include "board/fen.hpp"
#include "board/fen_writer.hpp"
#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/san_notation.hpp"
#include "board/starting_positions.hpp"
#include "console/draw_rules.hpp"
#include "console/game_fen.hpp"

namespace torvex {

namespace {

// The settings file uses channel 2 only while the program starts; the PGN file is opened for each
// game it receives and closed again.
constexpr int PGN_FILE_CHANNEL = 2;
// Counted without the line ending.
constexpr std::size_t MOVE_LINE_LIMIT = 79;
// Compared as text with a game's start, so the usual position with another move number also gets
// its own FEN tag.
constexpr const char* STANDARD_START_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* COMPUTER_NAME = "Torvex";
constexpr const char* PLAYER_NAME = "Player";
// The tags every record opens with, in their order; the game's position and result follow.
constexpr std::array<std::string_view, 5> ROSTER{"Event", "Site", "Round", "White", "Black"};

// What a replay yields. When the replay stops early, san_moves holds the moves up to there and
// outcome keeps its initial value.
struct ReplayedGame {
    int first_side = WHITE;
    std::vector<std::string> san_moves;
    Outcome outcome;
};

Ending drawn_by(DrawRule rule) {
    switch (rule) {
        case DrawRule::Repetition:
            return Ending::Repetition;
        case DrawRule::FiftyMoves:
            return Ending::FiftyMoves;
        case DrawRule::NoMatingMaterial:
            return Ending::NoMatingMaterial;
        case DrawRule::None:
            break;
    }
    return Ending::InPlay;
}

Outcome final_outcome(GameState& state, const DrawWatch& draws) {
    // Mate and stalemate are settled before the draw rules are asked, so a mating move counts as
    // mate even if it also completes a draw.
    if (has_legal_move(state)) {
        return {drawn_by(draws.rule(state)), 0};
    }
    if (!side_to_move_in_check(state)) {
        return {Ending::Stalemate, 0};
    }
    // The side to move is the one that has been mated.
    return {Ending::Checkmate, state.side_to_move};
}

// Each move is named in the position it was played in; the end shows how the game stands.
void replay_moves(const PgnGame& game, const ReplayVisitor& visit, ReplayedGame& replayed) {
    // A board of its own, so that the game being played is not disturbed.
    auto state = std::make_unique<GameState>();
    if (!read_fen(*state, game.start_fen).empty()) {
        return;  // the record never wrote a position it cannot read back
    }
    replayed.first_side = state->side_to_move;
    DrawWatch draws;
    draws.start(*state, game.start_quiet_plies);
    for (const PgnMove& move : game.moves) {
        const int index = find_legal_move(*state, move);
        if (index < 0) {
            // Only a move the rules refuse could end up here; the record stops before it.
            return;
        }
        // A copy, because the move list is filled anew for the next move while the record is still
        // needed.
        const MoveRecord record = state->move_list[index];
        const std::string san = san_notation(*state, record);
        // Looked up again instead of trusting the index from before san_notation, which was handed
        // the same state.
        make_move(*state, find_legal_move(*state, move));
        // find_legal_move generates for ply 1 each time, so the position reached has to become the
        // root before the next move.
        rebase_root(*state);
        draws.after_move(*state);
        replayed.san_moves.push_back(san);
        if (visit) {
            visit(*state, record, san);
        }
    }
    // An ending set by decide goes before what the board shows.
    replayed.outcome = is_over(game.decided) ? game.decided : final_outcome(*state, draws);
}

ReplayedGame replay(const PgnGame& game) {
    ReplayedGame replayed;
    replay_moves(game, {}, replayed);
    return replayed;
}

std::string tag_value(const std::string& text) {
    std::string value;
    for (const char c : text) {
        // PGN puts a backslash before a quote or backslash inside a tag value; without it the
        // value would end too early.
        if (c == '"' || c == '\\') {
            value += '\\';
        }
        value += c;
    }
    return value;
}

std::string tag(const char* name, const std::string& value) {
    return std::string("[") + name + " \"" + tag_value(value) + "\"]";
}

// One move by the computer is enough to give the side its name. The mover follows from the ply:
// when black begins, plies 0, 2, 4 are black's and 1, 3, 5 white's.
std::string player_name(const PgnGame& game, int side, int first_side) {
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        const int mover = ply % 2 == 0 ? first_side : -first_side;
        if (mover == side && game.moves[ply].by_computer) {
            return COMPUTER_NAME;
        }
    }
    return PLAYER_NAME;
}

// The result the file gave a game read back stands while the game ends where it ended there and
// the board has not ended it.
std::string result_of(const PgnGame& game, const ReplayedGame& replayed) {
    if (!is_over(replayed.outcome) && !game.kept_result.empty() &&
        game.moves.size() == game.kept_result_moves) {
        return game.kept_result;
    }
    return result_text(replayed.outcome);
}

// Move numbers count from the starting position's own number; a game that black begins opens with
// "1...".
std::vector<std::string> move_tokens(const PgnGame& game, const ReplayedGame& replayed) {
    std::vector<std::string> tokens;
    int number = fen_move_number(game.start_fen);
    int side = replayed.first_side;
    for (const std::string& san : replayed.san_moves) {
        if (side == WHITE) {
            tokens.push_back(std::to_string(number) + ".");
        } else if (tokens.empty()) {
            tokens.push_back(std::to_string(number) + "...");
        }
        tokens.push_back(san);
        // The number goes up after black's move. A game that black begins at move 5 gives "5...",
        // its move, "6.", and so on.
        if (side == BLACK) {
            ++number;
        }
        side = -side;
    }
    tokens.push_back(result_of(game, replayed));
    return tokens;
}

void append_wrapped(const std::vector<std::string>& tokens, std::vector<std::string>& lines) {
    std::string line;
    for (const std::string& token : tokens) {
        // The 1 is the blank between tokens: 75 characters and a token of 3 make 79 and stay on
        // the line, a token of 4 starts a new one. Tokens are not split.
        if (!line.empty() && line.size() + 1 + token.size() > MOVE_LINE_LIMIT) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + token;
    }
    // The loop stores a line when the next token does not fit, so the last one is still open here.
    lines.push_back(line);
}

std::string time_control_tag(const TimeControl& control) {
    if (control.minutes <= 0) {
        return "";
    }
    // Seconds, with the increment after a plus: 3 minutes and 2 seconds a move give "180+2", half
    // a minute without increment gives "30".
    const std::string base = std::to_string(std::lround(control.minutes * 60));
    return control.increment_seconds > 0 ? base + "+" + std::to_string(control.increment_seconds)
                                         : base;
}

// The start is written with no half-moves before it; a count that a FEN gave is put back, so that
// a reader of the file applies the fifty-move rule as the game did.
std::string with_quiet_plies(const std::string& fen, int quiet_plies) {
    // The last two fields of a FEN are the half-move clock and the move number, found here by the
    // blanks before them. With 12 quiet plies "- 0 1" becomes "- 12 1"; a clock that is not 0 is
    // left alone.
    const std::size_t number = fen.rfind(' ');
    const std::size_t clock = number == std::string::npos ? number : fen.rfind(' ', number - 1);
    if (quiet_plies == 0 || clock == std::string::npos ||
        fen.substr(clock, number - clock) != " 0") {
        return fen;
    }
    return fen.substr(0, clock) + " " + std::to_string(quiet_plies) + fen.substr(number);
}

// A tag kept from a game read back goes before the program's own value.
std::string roster_tag(const PgnGame& game, const char* name, const std::string& own) {
    const std::string* kept = kept_tag(game, name);
    return tag(name, kept != nullptr ? *kept : own);
}

std::vector<std::string> lines_of(const PgnGame& game, const ReplayedGame& replayed,
                                  const std::string& site) {
    std::vector<std::string> lines{
        roster_tag(game, "Event", "Torvex game"),
        roster_tag(game, "Site", site),
        tag("Date", game.date),
        roster_tag(game, "Round", "-"),
        roster_tag(game, "White", player_name(game, WHITE, replayed.first_side)),
        roster_tag(game, "Black", player_name(game, BLACK, replayed.first_side)),
        tag("Result", result_of(game, replayed)),
    };
    // The roster tags have taken their kept values above, so they are passed over here and not
    // written twice.
    for (const auto& [name, value] : game.kept_tags) {
        if (std::find(ROSTER.begin(), ROSTER.end(), name) == ROSTER.end()) {
            lines.push_back(tag(name.c_str(), value));
        }
    }
    if (!game.time_control.empty() && kept_tag(game, "TimeControl") == nullptr) {
        lines.push_back(tag("TimeControl", game.time_control));
    }
    if (game.start_fen != STANDARD_START_FEN) {
        lines.push_back(tag("SetUp", "1"));
        lines.push_back(tag("FEN", with_quiet_plies(game.start_fen, game.start_quiet_plies)));
    }
    // An empty line parts the tags from the moves, and another after the moves ends the record.
    lines.emplace_back();
    append_wrapped(move_tokens(game, replayed), lines);
    lines.emplace_back();
    return lines;
}

}  // namespace

// The pointer leads into game.kept_tags and holds as long as that list is not changed; nullptr
// means there is no such tag.
const std::string* kept_tag(const PgnGame& game, std::string_view name) {
    for (const auto& [kept_name, value] : game.kept_tags) {
        if (kept_name == name) {
            return &value;
        }
    }
    return nullptr;
}

std::string players(const PgnGame& game) {
    const std::string* white = kept_tag(game, "White");
    const std::string* black = kept_tag(game, "Black");
    return (white != nullptr ? *white : "?") + " against " + (black != nullptr ? *black : "?");
}

// Fills the state's move list anew, so an index from an earlier call may no longer fit. The
// promotion has to match too, since a pawn reaching the last rank has several moves between the
// same two squares.
int find_legal_move(Position& state, const PgnMove& move) {
    generate_moves(state, 1);
    for (int index = state.ply_list_start[0]; index < state.ply_list_start[1]; ++index) {
        const MoveRecord& record = state.move_list[index];
        if (record.from == move.from && record.to == move.to &&
            record.promotion == move.promotion && move_is_legal(state, index)) {
            return index;
        }
    }
    return -1;
}

std::string local_date() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", std::localtime(&now));
    return text;
}

std::string host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the array is offered, so the last one stays zero and the text is ended
    // even if the name is cut short.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "?";
    }
    return name;
}

void replay_game(const PgnGame& game, const ReplayVisitor& visit) {
    ReplayedGame replayed;
    replay_moves(game, visit, replayed);
}

Outcome game_outcome(const PgnGame& game) {
    return replay(game).outcome;
}

std::vector<std::string> pgn_lines(const PgnGame& game, const std::string& site) {
    return lines_of(game, replay(game), site);
}

// output_on_ is set from the member, as the parameter has been moved from by then. An empty path
// turns writing off.
PgnFile::PgnFile(Console& console, PgnOutput output)
    : console_(console), output_(std::move(output)), output_on_(!output_.path.empty()) {}

void PgnFile::begin_game(const GameState& state, int quiet_plies, int move_number) {
    // The board keeps no move number: the FEN's own number 1 gives way to the game's.
    std::string start = write_fen(state);
    // Replaces everything after the last blank: a FEN ending in "0 1" ends in "0 24" for a game
    // that begins at move 24. move_tokens counts on from this number.
    start.replace(start.rfind(' ') + 1, std::string::npos, std::to_string(move_number));
    game_ = PgnGame{start, output_.today(), {}, quiet_plies, {}};
    game_.time_control = time_control_tag(state.time_control);
    written_ = false;
}

void PgnFile::resume_game(const PgnGame& game) {
    game_ = game;
    // A resumed game counts as written until add_move or decide changes it.
    written_ = true;
}

void PgnFile::add_move(const MoveRecord& move) {
    // Entered as the player's move; for the computer's, mark_last_move_by_computer has to follow
    // before another move is added.
    game_.moves.push_back({move.from, move.to, move.promotion, false});
    written_ = false;
}

void PgnFile::mark_last_move_by_computer() {
    if (!game_.moves.empty()) {
        game_.moves.back().by_computer = true;
    }
}

void PgnFile::take_back() {
    if (!game_.moves.empty()) {
        game_.moves.pop_back();
    }
    // A decided ending belonged to the position that is now taken back.
    game_.decided = {};
}

void PgnFile::decide(const Outcome& outcome) {
    game_.decided = outcome;
    written_ = false;
}

bool PgnFile::write_game() {
    // True also stands for having nothing to write, so a caller can treat false as a failed
    // attempt.
    if (!output_on_ || written_ || game_.moves.empty()) {
        return true;
    }
    written_ = true;
    // The record goes out in one piece, so that a full disk cannot leave half of it for the next
    // game to be appended to.
    std::string record;
    for (const std::string& line : pgn_lines(game_, output_.site)) {
        record += line + "\r\n";
    }
    // Printing is tried only after a successful opening, while the channel is closed in either
    // case.
    const bool ok = console_.open_file(output_.path, FileMode::Append, PGN_FILE_CHANNEL) ==
                        FileStatus::Opened &&
                    console_.file_print(PGN_FILE_CHANNEL, record);
    console_.close_file(PGN_FILE_CHANNEL);
    // After a failure later calls return true without trying again, so the caller hears of it
    // once.
    output_on_ = ok;
    return ok;
}

bool PgnFile::write_game_if_over() {
    // Finding the outcome replays the whole game, so it is asked last, when the simpler tests have
    // not settled the matter.
    if (!output_on_ || written_ || game_.moves.empty() || !is_over(game_outcome(game_))) {
        return true;
    }
    return write_game();
}

}  // namespace torvex
