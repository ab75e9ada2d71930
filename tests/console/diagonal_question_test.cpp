/*
 * Tests the spoken answer about the two diagonals through a square in two ways. Hand-written
 * sentences fix the wording, then positions of random games are compared with diagonal_walked,
 * which builds the same sentences by plain steps over the board. Both go through ask, which cuts
 * the answer into sentences.
 */
#include "console/diagonal_question.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/move_notation.hpp"
#include "support/answer_text.hpp"
#include "support/positions.hpp"
#include "support/random_games.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

Lines ask(const GameState& state, const std::string& argument) {
    return sentences_of(diagonals_answer(state, argument, FileNames::Letters));
}

// The diagonal whose files rise with the ranks comes first, then the one whose files fall, so the
// second one through e4 runs from h1 to a8. A corner such as a1 also has a diagonal of one square,
// told as "alone". A square off the board, e9, gets the usage sentence.
TEST(DiagonalQuestion, BothDiagonalsFromTheirLowerEndsAsFilesAndRanksAreTold) {
    const GameState state =
        position_from_fen("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    const struct {
        const char* argument;
        Lines answer;
    } cases[] = {
        {"e4",
         {"Diagonal b1 to h7: b1 white knight, c2 white pawn, e4 white pawn, h7 black pawn",
          "Diagonal h1 to a8: h1 white rook, g2 white pawn, f3 white knight, e4 white pawn, b7 "
          "black pawn, a8 black rook"}},
        {"H4",
         {"Diagonal e1 to h4: e1 white king, f2 white pawn", "Diagonal h4 to d8: d8 black queen"}},
        {"a1",
         {"Diagonal a1 to h8: a1 white rook, b2 white pawn, e5 black pawn, g7 black pawn, h8 "
          "black rook",
          "Diagonal a1 alone: a1 white rook"}},
        {"a4",
         {"Diagonal a4 to e8: d7 black pawn, e8 black king",
          "Diagonal d1 to a4: d1 white queen, c2 white pawn"}},
        {"h5",
         {"Diagonal d1 to h5: d1 white queen, f3 white knight",
          "Diagonal h5 to e8: f7 black pawn, e8 black king"}},
        {"e9", {"/d takes a square, for example /d e4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(state, c.argument), c.answer) << c.argument;
    }
}

TEST(DiagonalQuestion, SquaresAreNamedAsTheListenerChose) {
    const GameState state = position_from_fen("4k3/8/8/8/8/8/1B6/4K3 w - - 0 1");
    EXPECT_EQ(sentences_of(diagonals_answer(state, "c1", FileNames::Nato)),
              (Lines{"Diagonal charlie 1 to hotel 6: empty",
                     "Diagonal charlie 1 to alfa 3: bravo 2 white bishop"}));
}

// The sign of the code gives the colour, and piece_kind the index into NAMES, whose order must
// follow the piece numbers. Zero would come out as "black ", so the caller tests for EMPTY first.
std::string contents_walked(const GameState& state, int file, int rank) {
    const int code = state.board[make_square(file, rank)];
    static const char* const NAMES[] = {"", "pawn", "rook", "bishop", "knight", "queen", "king"};
    return std::string(code > 0 ? "white " : "black ") + NAMES[piece_kind(code)];
}

// "Diagonal b1 to h7: b1 white knight, e4 white pawn" for the diagonal through file and rank
// that climbs file_step files a rank, walked from its lower end.
std::string diagonal_walked(const GameState& state, int file, int rank, int file_step) {
    const auto inside = [](int f, int r) { return f >= 1 && f <= 8 && r >= 1 && r <= 8; };
    // From e4 with file_step 1 this goes to d3, c2 and b1 and stops because a0 is off the board;
    // with -1 it stops at h1.
    while (inside(file - file_step, rank - 1)) {
        file -= file_step;
        --rank;
    }
    const auto name = [](int f, int r) {
        return std::string{static_cast<char>('a' + f - 1), static_cast<char>('0' + r)};
    };
    std::string head = "Diagonal " + name(file, rank);
    std::vector<std::string> items;
    int f = file;
    int r = rank;
    for (; inside(f, r); f += file_step, ++r) {
        if (state.board[make_square(f, r)] != EMPTY) {
            items.push_back(name(f, r) + " " + contents_walked(state, f, r));
        }
    }
    // The loop leaves f and r one step past the last square: from b1 they end at file 9, rank 8,
    // and stepping back gives h7. If stepping back gives the starting file, the diagonal has one
    // square.
    const bool alone = f - file_step == file;
    head += alone ? " alone" : " to " + name(f - file_step, r - 1);
    std::string text = head + ":";
    for (std::size_t k = 0; k < items.size(); ++k) {
        text += (k == 0 ? " " : ", ") + items[k];
    }
    return items.empty() ? head + ": empty" : text;
}

TEST(DiagonalQuestion, AgreesWithTheDiagonalsWalkedOutAtEveryPositionOfRandomGames) {
    visit_random_games(3200, 1, [&](const GameState& state, const PgnGame&) {
        for (int file = 1; file <= 8; ++file) {
            for (int rank = 1; rank <= 8; ++rank) {
                const std::string name = square_name(make_square(file, rank));
                ASSERT_EQ(ask(state, name), (Lines{diagonal_walked(state, file, rank, 1),
                                                   diagonal_walked(state, file, rank, -1)}))
                    << name;
            }
        }
    });
}

}  // namespace
}  // namespace torvex::testing
