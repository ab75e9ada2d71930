/*
 * Turns the text of a PGN file into one playable game. The whole text is split into games first,
 * one game is chosen, and its moves are replayed on a scratch position, where each notation is
 * resolved against the position the moves before it have reached. A failure carries a line and a
 * reason, and an empty reason means success all the way up. Tags, date and result are copied only
 * once every move has been accepted.
 */
#include "console/pgn_loading.hpp"

#include <memory>

#include "board/fen.hpp"
#include "board/make_move.hpp"
#include "board/san_reading.hpp"
#include "console/game_fen.hpp"
#include "console/pgn_text.hpp"
#include "text/quoted_text.hpp"

namespace torvex {

namespace {

constexpr const char* STANDARD_START_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* UNKNOWN_DATE = "????.??.??";

// "12. Nf3" or "12... Nf6", numbered as the record numbers it.
std::string numbered_move(int first_number, int first_side, std::size_t ply,
                          const std::string& san) {
    // Counting Black's start as half a move already gone keeps the pairs aligned: from move 12
    // with Black to move, ply 0 gives "12... " and ply 1 gives "13. ".
    const std::size_t half_moves = ply + (first_side == BLACK ? 1 : 0);
    const std::size_t number = static_cast<std::size_t>(first_number) + half_moves / 2;
    return std::to_string(number) + (half_moves % 2 == 0 ? ". " : "... ") + san;
}

// move is the numbered move ("12... Nf6"), san the notation alone.
std::string refusal(SanOutcome outcome, const std::string& move, const std::string& san, int side,
                    const std::vector<std::string>& candidates) {
    const std::string colour = side == WHITE ? "white" : "black";
    switch (outcome) {
        case SanOutcome::not_notation:
            return quoted_text(san) + " is not a move in standard notation";
        case SanOutcome::no_such_move:
            return move + " is not a legal move for " + colour + " here";
        case SanOutcome::leaves_king_in_check:
            return move + " would leave the " + colour + " king in check";
        case SanOutcome::ambiguous: {
            std::string text = move + " could be more than one move:";
            for (const std::string& candidate : candidates) {
                text += " " + candidate;
            }
            return text;
        }
        // play_moves asks for a refusal only when the outcome is not found; an empty reason would
        // pass for success.
        case SanOutcome::found:
            break;
    }
    return "";
}

// The tags a game keeps when it is written again, its position and result apart: those the
// writer makes from the moves.
std::vector<std::pair<std::string, std::string>> kept_tags(const PgnGameText& text) {
    std::vector<std::pair<std::string, std::string>> tags;
    for (const auto& tag : text.tags) {
        // The date is left out too because it travels in the game's own date field.
        if (tag.first != "SetUp" && tag.first != "FEN" && tag.first != "Result" &&
            tag.first != "Date") {
            tags.push_back(tag);
        }
    }
    return tags;
}

// The moves played from the start position one by one, each checked against the rules.
LoadFailure play_moves(const PgnGameText& text, LoadedGame& loaded) {
    auto position = std::make_unique<Position>();
    const std::string start_fen = text.tag("FEN").empty() ? STANDARD_START_FEN : text.tag("FEN");
    if (const std::string error = read_fen(*position, start_fen); !error.empty()) {
        return {text.line, "the game's FEN tag cannot be read: " + error};
    }
    const int first_number = fen_move_number(start_fen);
    const int first_side = position->side_to_move;
    loaded.game.start_fen = start_fen;
    loaded.game.start_quiet_plies = fen_halfmove_clock(start_fen);
    loaded.comments.assign(1, text.opening_comments);
    for (std::size_t ply = 0; ply < text.moves.size(); ++ply) {
        const PgnMoveText& move = text.moves[ply];
        const std::string named = numbered_move(first_number, first_side, ply, move.san);
        // find_legal_move generates at ply 0, so the position reached by the previous move must
        // become the root before the next one is looked up.
        if (position->ply != 0) {
            rebase_root(*position);
        }
        const SanReading reading = read_san(*position, move.san, LetterCase::exact);
        if (reading.outcome != SanOutcome::found) {
            return {move.line, refusal(reading.outcome, named, move.san, position->side_to_move,
                                       reading.candidates)};
        }
        const PgnMove played{reading.move.from, reading.move.to, reading.move.promotion};
        make_move(*position, find_legal_move(*position, played));
        loaded.game.moves.push_back(played);
        // Pushed together with the move, after the opening entry, so comments always has one entry
        // more than moves, even if empty.
        loaded.comments.push_back(move.comments);
    }
    return {};
}

}  // namespace

LoadFailure load_pgn_game(std::string_view text, int game_number, LoadedGame& loaded) {
    const PgnFileText file = read_pgn_text(text);
    // An error anywhere in the text refuses the load, even if the chosen game was read before it.
    if (!file.error.empty()) {
        return {file.error_line, file.error};
    }
    const int count = static_cast<int>(file.games.size());
    if (count == 0) {
        return {0, "the file holds no game"};
    }
    if (game_number > count) {
        return {0, "the file holds " + std::to_string(count) + (count == 1 ? " game" : " games") +
                       ", so there is no game " + std::to_string(game_number)};
    }
    // With three games, 0 and 3 both give index 2, and 1 gives index 0.
    const PgnGameText& chosen = file.games[game_number == 0 ? count - 1 : game_number - 1];
    // Failures above leave the caller's game untouched; one in play_moves leaves the moves
    // accepted before it.
    loaded = LoadedGame{};
    if (LoadFailure failure = play_moves(chosen, loaded); !failure.reason.empty()) {
        return failure;
    }
    loaded.game.date = chosen.tag("Date").empty() ? UNKNOWN_DATE : chosen.tag("Date");
    loaded.game.kept_tags = kept_tags(chosen);
    // The result after the moves wins over the Result tag; with neither, it stays empty.
    loaded.game.kept_result = chosen.result.empty() ? chosen.tag("Result") : chosen.result;
    loaded.game.kept_result_moves = loaded.game.moves.size();
    return {};
}

}  // namespace torvex
