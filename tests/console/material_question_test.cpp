/*
 * Checks the answer to the question about material against hand-written sentences and against
 * counts worked out separately. The fixture sets up a position, plays moves and compares the whole
 * answer, sentence by sentence. The random games go the other way: the answer's sentences are read
 * back into counts by kind of piece. Captures and promotions are then compared with a replay of
 * the record, and the balance with a walk over the board.
 */
#include "console/material_question.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_test_helpers.hpp"
#include "board/make_move.hpp"
#include "support/answer_text.hpp"
#include "support/console_game.hpp"
#include "support/random_games.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

class MaterialQuestion : public ConsoleGame {
  protected:
    // The game begins from the state just set up, so the position has to be in place before
    // begin_game is called.
    void start(const char* fen) {
        state = position_from_fen(fen);
        record.begin_game(state);
    }
    Lines ask() { return sentences_of(material_answer(state, record.game())); }
};

// Both sides start with 8 pawns, 12 for the minor pieces, 10 for the rooks and 9 for the queen,
// which is 39. White takes on d5 and then en passant on c6, leaving black 37; black takes back on
// c6, leaving white 38.
TEST_F(MaterialQuestion, CapturesEnPassantIncludedAndTheBalance) {
    start(START_FEN);
    EXPECT_EQ(ask(), (Lines{"No piece has been taken.",
                            "Material in the usual values (pawn 1, knight and bishop 3, rook 5, "
                            "queen 9): white 39, black 39; the material is even."}));
    for (const char* move : {"E2E4", "D7D5", "E4D5", "C7C5", "D5C6", "B7C6"}) {
        play(move);
    }
    EXPECT_EQ(ask(), (Lines{"White has taken two pawns, black a pawn.",
                            "Material in the usual values (pawn 1, knight and bishop 3, rook 5, "
                            "queen 9): white 38, black 37; white is one pawn ahead."}));
}

// B7C8 names no piece and becomes a queen, while the N after G2H1 asks for a knight. Both pawns
// leave the count when they promote, so a queen against a knight remains: 9 to 3, told as six
// pawns.
TEST_F(MaterialQuestion, PromotionsCountInTheBalance) {
    start("2n5/1P6/8/k7/8/8/6p1/4K2R w - - 0 1");
    play("B7C8");
    play("G2H1N");
    EXPECT_EQ(ask(), (Lines{"White has taken a knight, black a rook.",
                            "White has promoted a pawn to a queen, black a pawn to a knight.",
                            "Material in the usual values (pawn 1, knight and bishop 3, rook 5, "
                            "queen 9): white 9, black 3; white is six pawns ahead."}));
}

// Indexed by what piece_kind returns, so the order must follow the kind codes: the 5 at index 2 is
// the rook's. The zero at the end keeps the king out of the sums.
constexpr std::array<int, 7> VALUE_OF_KIND{0, 1, 5, 3, 3, 9, 0};

using Counts = std::array<int, 7>;

struct Expected {
    BySide<Counts> taken{};
    BySide<Counts> promoted{};
};

// The game played again from its first position, each capture read from the board before the
// move: a pawn that changes file onto an empty square takes en passant.
Expected expected_from_record(const PgnGame& game) {
    Expected expected;
    const auto board = std::make_unique<GameState>(position_from_fen(game.start_fen));
    for (const PgnMove& move : game.moves) {
        const int side = board->side_to_move;
        const int mover = piece_kind(board->board[move.from]);
        // The target square has to be read before the move is played, since afterwards the moving
        // piece stands there. For a pawn going from e5 to an empty d6 it reads as empty, and the
        // change of file below turns that into a pawn.
        int taken = piece_kind(board->board[move.to]);
        if (taken == EMPTY && mover == PAWN && square_file(move.from) != square_file(move.to)) {
            taken = PAWN;
        }
        expected.taken[side][taken] += taken != EMPTY ? 1 : 0;
        // A move without promotion adds 0, so its index does not matter.
        expected.promoted[side][piece_kind(move.promotion)] += move.promotion != 0 ? 1 : 0;
        rebase_root(*board);
        MoveRecord record;
        record.from = static_cast<int16_t>(move.from);
        record.to = static_cast<int16_t>(move.to);
        record.promotion = static_cast<int16_t>(move.promotion);
        play(*board, coordinate_move_text(record));
    }
    return expected;
}

// "a queen, a rook and two pawns" as counts by kind.
Counts counts_read(const std::string& text) {
    static const std::map<std::string, int> NUMBERS{
        {"a", 1},   {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5},
        {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}, {"ten", 10}};
    static const std::map<std::string, int> KINDS{
        {"pawn", PAWN}, {"rook", ROOK}, {"bishop", BISHOP}, {"knight", KNIGHT}, {"queen", QUEEN}};
    Counts counts{};
    std::string rest = text;
    // Turning " and " into a comma leaves one separator to split on: "a queen, a rook and two
    // pawns" becomes "a queen, a rook, two pawns".
    for (std::size_t k; (k = rest.find(" and ")) != std::string::npos;) {
        rest.replace(k, 5, ", ");
    }
    // The added separator closes the last item, so the loop handles it like the others and stops
    // when the text is used up.
    rest += ", ";
    for (std::size_t k; (k = rest.find(", ")) != std::string::npos; rest.erase(0, k + 2)) {
        const std::string item = rest.substr(0, k);
        const std::size_t blank = item.find(' ');
        std::string kind = item.substr(blank + 1);
        if (kind.back() == 's') {
            kind.pop_back();
        }
        // An unknown number or kind fails the test with the item shown, and the check below then
        // keeps at() from throwing.
        EXPECT_TRUE(NUMBERS.contains(item.substr(0, blank)) && KINDS.contains(kind)) << item;
        if (NUMBERS.contains(item.substr(0, blank)) && KINDS.contains(kind)) {
            counts[KINDS.at(kind)] += NUMBERS.at(item.substr(0, blank));
        }
    }
    return counts;
}

// "White has taken X, black Y.", a side that took nothing with "nothing".
BySide<Counts> taken_read(const std::string& sentence) {
    BySide<Counts> counts{};
    if (sentence == "No piece has been taken.") {
        return counts;
    }
    const std::string white_head = "White has taken ";
    const std::string black_head = ", black ";
    const std::size_t black = sentence.find(black_head);
    const std::string white_part = sentence.substr(white_head.size(), black - white_head.size());
    // The length leaves out the full stop, which would otherwise stick to the last word and hide
    // its plural s.
    const std::string black_part =
        sentence.substr(black + black_head.size(), sentence.size() - 1 - black - black_head.size());
    counts[WHITE] = white_part == "nothing" ? Counts{} : counts_read(white_part);
    counts[BLACK] = black_part == "nothing" ? Counts{} : counts_read(black_part);
    return counts;
}

// "White has promoted two pawns to a queen and a knight, black a pawn to a rook.", a side that
// promoted nothing left out: the pieces of each side come after " to ".
BySide<Counts> promotions_read(std::string sentence) {
    BySide<Counts> counts{};
    // The full stop goes first, for the same reason as in taken_read.
    sentence.pop_back();
    const std::size_t black = sentence.find(", black ");
    const auto pieces_of_part = [](const std::string& part) {
        return counts_read(part.substr(part.find(" to ") + 4));
    };
    // A sentence about black alone starts with a capital, so the search for ", black " finds
    // nothing and the whole sentence is black's. With both sides named, the first part is white's.
    counts[sentence.starts_with("Black") ? BLACK : WHITE] =
        pieces_of_part(sentence.substr(0, black));
    if (black != std::string::npos) {
        counts[BLACK] = pieces_of_part(sentence.substr(black));
    }
    return counts;
}

int material_walked(const GameState& state, int side) {
    int sum = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        const int code = state.board[square];
        // The numbers from first to last square also run over border squares, which hold no
        // pieces. White's codes are positive and black's negative; the test for empty keeps a 0
        // from passing as black.
        if (is_playing_square(square) && code != EMPTY && (code > 0) == (side == WHITE)) {
            sum += VALUE_OF_KIND[piece_kind(code)];
        }
    }
    return sum;
}

TEST(MaterialQuestionInRandomGames, TakenPiecesFromTheRecordAndTheBalanceFromTheBoard) {
    int positions_with_promotions = 0;
    visit_random_games(33, 2, [&](const GameState& state, const PgnGame& game) {
        const Lines lines = sentences_of(material_answer(state, game));
        const Expected expected = expected_from_record(game);
        EXPECT_EQ(taken_read(lines[0]), expected.taken) << lines[0];
        const bool promoted =
            expected.promoted[WHITE] != Counts{} || expected.promoted[BLACK] != Counts{};
        // The promotion sentence is there only when a side has promoted, and it stands between the
        // captures and the balance. A failure here leaves this call of the lambda before lines[1]
        // is read as promotions.
        ASSERT_EQ(lines.size(), promoted ? 3u : 2u);
        if (promoted) {
            ++positions_with_promotions;
            EXPECT_EQ(promotions_read(lines[1]), expected.promoted) << lines[1];
        }
        const int white = material_walked(state, WHITE);
        const int black = material_walked(state, BLACK);
        const std::string& balance = lines.back();
        // The comma and semicolon are part of the search, so that a 3 cannot match the beginning
        // of 38.
        EXPECT_NE(balance.find("white " + std::to_string(white) + ", black " +
                               std::to_string(black) + "; "),
                  std::string::npos)
            << balance;
        const std::string verdict = white == black  ? "the material is even"
                                    : white > black ? "white is "
                                                    : "black is ";
        EXPECT_NE(balance.find(verdict), std::string::npos) << balance;
    });
    // Without a promotion in these games the branch above would never run and the test would pass
    // without having checked it.
    EXPECT_GT(positions_with_promotions, 0);
}

}  // namespace
}  // namespace torvex::testing
