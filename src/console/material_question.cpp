/*
 * Builds the answer on material from two sources. A replay of the game's moves fills a tally of
 * captures and promotions, which gives the first sentence and, when a pawn has promoted, a second;
 * the pieces standing on the board give the balance at the end. The game passed in must therefore
 * lead to the state passed in. Pieces already absent from the game's starting position show in the
 * balance but not among those taken.
 */
#include "console/material_question.hpp"

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "board/piece_sets.hpp"
#include "console/move_in_words.hpp"
#include "console/usual_values.hpp"
#include "console/word_lists.hpp"

namespace torvex {

namespace {

// The kinds that can be taken or promoted to, the most valuable first.
constexpr std::array<int, 5> KINDS_BY_VALUE{QUEEN, ROOK, BISHOP, KNIGHT, PAWN};

using KindCounts = std::array<int, KING + 1>;

// Counts by the side that captured or promoted, then by kind of piece; the arrays reach up to KING
// so that a kind can be used directly as the index.
struct Tally {
    BySide<KindCounts> taken{};
    BySide<KindCounts> promoted{};
};

Tally tally_of(const PgnGame& game) {
    Tally tally;
    if (game.moves.empty()) {
        return tally;
    }
    replay_game(game, [&](const GameState& after, const MoveRecord& move, const std::string&) {
        // The replay gives the position after the move, when the other side is to move, so the
        // sign is turned to get the side that moved.
        const int side = -after.side_to_move;
        // A move without a capture adds 0, so the slot that EMPTY falls into never grows; the
        // promotions below work the same way.
        tally.taken[side][piece_kind(move.captured)] += move.captured != EMPTY ? 1 : 0;
        tally.promoted[side][piece_kind(move.promotion)] += move.promotion != EMPTY ? 1 : 0;
    });
    return tally;
}

int total(const KindCounts& counts) {
    int sum = 0;
    for (const int count : counts) {
        sum += count;
    }
    return sum;
}

// "a knight and two pawns", or "" for none.
std::string pieces_counted(const KindCounts& counts) {
    std::vector<std::string> items;
    for (const int kind : KINDS_BY_VALUE) {
        const int count = counts[kind];
        if (count == 1) {
            items.push_back("a " + std::string(piece_name(kind)));
        } else if (count > 1) {
            items.push_back(number_in_words(count) + " " + plural_piece_name(kind));
        }
    }
    return joined_with_and(items);
}

// "White has taken a knight and two pawns, black a bishop."
std::string taken_sentence(const Tally& tally) {
    const std::string white = pieces_counted(tally.taken[WHITE]);
    const std::string black = pieces_counted(tally.taken[BLACK]);
    if (white.empty() && black.empty()) {
        return "No piece has been taken.";
    }
    return "White has taken " + (white.empty() ? "nothing" : white) + ", black " +
           (black.empty() ? "nothing" : black) + ".";
}

// "a pawn to a queen", "two pawns to a queen and a knight", or "" for none.
std::string promotions_of(const KindCounts& promoted) {
    // Each promotion uses up one pawn, so the sum over the pieces gained is also the number of
    // pawns.
    const int count = total(promoted);
    if (count == 0) {
        return "";
    }
    const std::string pawns = count == 1 ? "a pawn" : number_in_words(count) + " pawns";
    return pawns + " to " + pieces_counted(promoted);
}

// "White has promoted a pawn to a queen, black a pawn to a rook.", or "" when neither has.
std::string promotions_sentence(const Tally& tally) {
    const std::string white = promotions_of(tally.promoted[WHITE]);
    const std::string black = promotions_of(tally.promoted[BLACK]);
    if (white.empty() && black.empty()) {
        return "";
    }
    if (white.empty()) {
        return "Black has promoted " + black + ".";
    }
    return "White has promoted " + white + (black.empty() ? "" : ", black " + black) + ".";
}

// The sign of side turns a kind into that side's piece. Kings are left out, as KINDS_BY_VALUE does
// not hold them. A full set at the usual values gives 9 + 10 + 6 + 6 + 8 = 39.
int material_of(const GameState& state, int side) {
    int sum = 0;
    for (const int kind : KINDS_BY_VALUE) {
        sum += usual_value(kind) * std::popcount(pieces_of(state, side * kind));
    }
    return sum;
}

// "white is two pawns ahead", "the material is even".
std::string balance_words(int white_minus_black) {
    if (white_minus_black == 0) {
        return "the material is even";
    }
    // The sign picks the side and the size gives the lead: white 30 against black 33 is -3, so
    // black is three pawns ahead.
    const int lead = white_minus_black > 0 ? white_minus_black : -white_minus_black;
    return std::string(side_name(white_minus_black > 0 ? WHITE : BLACK)) + " is " +
           number_in_words(lead) + (lead == 1 ? " pawn" : " pawns") + " ahead";
}

std::string balance_sentence(const GameState& state) {
    const int white = material_of(state, WHITE);
    const int black = material_of(state, BLACK);
    return "Material in the usual values (pawn 1, knight and bishop 3, rook 5, queen 9): white " +
           std::to_string(white) + ", black " + std::to_string(black) + "; " +
           balance_words(white - black) + ".";
}

}  // namespace

// The balance can shift with nothing taken: a pawn that becomes a queen adds 8 to its side, which
// the promotion sentence accounts for.
Answer material_answer(const GameState& state, const PgnGame& game) {
    const Tally tally = tally_of(game);
    Answer answer{sentence(taken_sentence(tally))};
    if (const std::string promotions = promotions_sentence(tally); !promotions.empty()) {
        answer.push_back(sentence(promotions));
    }
    answer.push_back(sentence(balance_sentence(state)));
    return answer;
}

}  // namespace torvex
