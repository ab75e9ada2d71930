/*
 * Holds the answers to /a, which names the attackers and defenders of a square or lists the
 * hanging pieces, against two measures. Fixed positions compare whole sentences, wording and order
 * included. Random games compare the squares and verdicts in the answer with sets that
 * walked::Attackers works out from the same state; a set is a 64-bit mask, turned into square
 * names to check the clauses and into piece kinds to check the judgement. The random check picks
 * sentences apart by their separators and set phrases, so a change of wording must be followed
 * here too.
 */
#include "console/attack_question.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "board/move_notation.hpp"
#include "support/answer_text.hpp"
#include "support/positions.hpp"
#include "support/random_games.hpp"
#include "support/walked_attackers.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

// An empty argument asks for the hanging pieces, a square name for that square alone.
Lines ask(const GameState& state, const std::string& argument) {
    return sentences_of(attacks_answer(state, argument, FileNames::Letters));
}

TEST(AttackQuestion, NamesAttackersAndDefendersCheapestFirstAndJudgesThePiece) {
    // The pawn e5 is attacked by two pieces and defended by one; the knight a3 is attacked by the
    // pawn b4, a piece worth less, and defended twice.
    const GameState state = position_from_fen("4k3/8/3p4/4p3/1p6/N4N2/1B6/R3K3 w - - 0 1");
    // The rows cover a pawn outnumbered two to one, a knight in danger from a cheaper piece
    // although its defenders outnumber the attackers, empty squares with and without attackers, a
    // king and a rook left alone, and a name off the board, which gets the usage line. "A3" shows
    // that capitals are taken. Bishop and knight are worth the same, and the bishop is named
    // first.
    const struct {
        const char* argument;
        Lines answer;
    } cases[] = {
        {"e5",
         {"e5, black pawn: white attacks with the bishop b2 and the knight f3; black defends with "
          "the pawn d6.",
          "The pawn is attacked twice and defended once: it is attacked more often than "
          "defended."}},
        {"A3",
         {"a3, white knight: black attacks with the pawn b4; white defends with the bishop b2 and "
          "the rook a1.",
          "The knight is attacked once and defended twice: it is attacked by a piece worth "
          "less."}},
        {"d4",
         {"d4, empty: white attacks with the bishop b2 and the knight f3; black attacks with the "
          "pawn e5."}},
        {"h5", {"h5, empty: no white piece attacks; no black piece attacks."}},
        {"e1",
         {"e1, white king: no black piece attacks; white defends with the knight f3 and the rook "
          "a1.",
          "The king is not in check."}},
        {"a1",
         {"a1, white rook: no black piece attacks; white defends with the bishop b2.",
          "The rook is not attacked."}},
        {"i9", {"/a takes a square, or nothing for the hanging pieces, for example /a e5"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(state, c.argument), c.answer) << c.argument;
    }
    EXPECT_EQ(ask(position_from_fen("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1"), "e1"),
              (Lines{"e1, white king: black attacks with the rook e2; no white piece defends.",
                     "The king is in check."}));
}

// The square is typed with its letter whichever names are chosen; only the answer changes, from e1
// to Eva 1.
TEST(AttackQuestion, SquaresAreNamedAsTheListenerChose) {
    const GameState state = position_from_fen("4k3/8/8/8/8/8/4r3/4K3 w - - 0 1");
    EXPECT_EQ(
        sentences_of(attacks_answer(state, "e1", FileNames::Anna)),
        (Lines{"Eva 1, white king: black attacks with the rook Eva 2; no white piece defends.",
               "The king is in check."}));
}

// The knight f3 is attacked by a bishop and defended, so it does not hang; the pawn e5 neither.
TEST(AttackQuestion, HangingPiecesOfBothSides) {
    // Black's pawn e5 has two attackers and one defender, yet is not listed: being outnumbered
    // does not count as hanging. The knight a3 is defended but listed, since a pawn attacks it.
    const GameState state = position_from_fen("4k3/8/3p4/4p3/1p6/N4N1R/1B6/4K2b w - - 0 1");
    EXPECT_EQ(ask(state, ""),
              (Lines{"Pieces attacked and not defended, or attacked by a piece worth less:",
                     "White's knight a3 is attacked by the pawn b4 (worth less) and defended by "
                     "the bishop b2.",
                     "Black's bishop h1 is attacked by the rook h3 and not defended."}));
    EXPECT_EQ(ask(position_from_fen(START_FEN), ""),
              (Lines{"Pieces attacked and not defended, or attacked by a piece worth less:",
                     "White: none.", "Black: none."}));
}

// The usual values, the king above every other piece.
constexpr std::array<int, 7> VALUE_OF_KIND{0, 1, 5, 3, 3, 9, 100};

struct Forces {
    std::vector<int> attackers;  // kinds
    std::vector<int> defenders;
};

// Bit b stands for file b % 8 and rank b / 8, both from 0, while make_square counts from 1: bit 12
// is file 4, rank 1, which is e2. Equal kinds are kept apart, so the size of the result is the
// number of pieces.
std::vector<int> kinds_on(const GameState& state, uint64_t walked_set) {
    std::vector<int> kinds;
    for (int b = 0; b < 64; ++b) {
        if ((walked_set >> b & 1) != 0) {
            kinds.push_back(piece_kind(state.board[make_square(b % 8 + 1, b / 8 + 1)]));
        }
    }
    return kinds;
}

// A set drops the order of the names, so the random check does not test cheapest first; the fixed
// sentences above do.
std::set<std::string> square_set(const std::string& text) {
    const std::vector<std::string> squares = squares_in(text);
    return {squares.begin(), squares.end()};
}

std::set<std::string> walked_names(uint64_t walked_set) {
    std::set<std::string> names;
    for (int b = 0; b < 64; ++b) {
        if ((walked_set >> b & 1) != 0) {
            names.insert(
                std::string{static_cast<char>('a' + b % 8), static_cast<char>('1' + b / 8)});
        }
    }
    return names;
}

// A piece hangs when it is attacked and either has no defender or has an attacker worth strictly
// less. A defended knight (3) hangs to a pawn (1) but not to a bishop (3). A king is left out, as
// its danger is told as check.
bool hangs(int kind, const std::vector<int>& attackers, const std::vector<int>& defenders) {
    bool cheaper = false;
    for (const int attacker : attackers) {
        cheaper = cheaper || VALUE_OF_KIND[attacker] < VALUE_OF_KIND[kind];
    }
    return kind != KING && !attackers.empty() && (defenders.empty() || cheaper);
}

std::string side_word(int side) {
    return side == WHITE ? "white" : "black";
}

// Each clause of the first sentence names the pieces of its side that the rules walked out, and
// the judgement below it counts them.
void check_square(const GameState& state, int square) {
    const std::string name = square_name(square);
    const Lines lines = ask(state, name);
    const std::string& first = lines.at(0);
    const int code = state.board[square];
    // The attacking side is named first: black for a white piece, white for a black one. On an
    // empty square both sides attack and white comes first.
    const int first_side = code == EMPTY ? WHITE : (code > 0 ? BLACK : WHITE);
    const std::size_t colon = first.find(": ");
    const std::size_t semicolon = first.find("; ");
    // Without the semicolon the two clauses below could not be cut apart, so the check of this
    // square stops here.
    ASSERT_NE(semicolon, std::string::npos) << first;
    // The text up to the colon is left out because it holds the name of the square asked about,
    // which would otherwise count among the attackers.
    const std::string clauses[] = {first.substr(colon + 2, semicolon - colon - 2),
                                   first.substr(semicolon + 2)};
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? first_side : -first_side;
        walked::Attackers walked(state, side);
        const uint64_t expected = walked.of(square);
        const std::string& clause = clauses[k];
        EXPECT_NE(clause.find(side_word(side)), std::string::npos) << clause;
        // A clause such as "no black piece attacks" names no square and so matches an empty walked
        // set.
        EXPECT_EQ(square_set(clause), walked_names(expected)) << name << ": " << first;
    }
    // An empty square has nothing to judge, so the clauses are the whole answer.
    if (code == EMPTY) {
        EXPECT_EQ(lines.size(), 1u);
        return;
    }
    const int owner = code > 0 ? WHITE : BLACK;
    const std::vector<int> attackers = kinds_on(state, walked::Attackers(state, -owner).of(square));
    const std::vector<int> defenders = kinds_on(state, walked::Attackers(state, owner).of(square));
    const std::string& verdict = lines.at(1);
    // A king gets no count of attackers and defenders, only whether it is in check, which must
    // hold exactly when something attacks it.
    if (piece_kind(code) == KING) {
        EXPECT_EQ(verdict.find("not in check") == std::string::npos, !attackers.empty()) << verdict;
        return;
    }
    // The comparison is expected only where there is at least one defender; with attackers and no
    // defender the verdict must say "not defended" instead, as checked below. Two against one
    // gives the phrase, two against two does not.
    EXPECT_EQ(verdict.find("more often than defended") != std::string::npos,
              !defenders.empty() && attackers.size() > defenders.size())
        << verdict;
    bool cheaper = false;
    for (const int attacker : attackers) {
        cheaper = cheaper || VALUE_OF_KIND[attacker] < VALUE_OF_KIND[piece_kind(code)];
    }
    EXPECT_EQ(verdict.find("worth less") != std::string::npos, cheaper) << verdict;
    EXPECT_EQ(verdict.find("not defended") != std::string::npos,
              !attackers.empty() && defenders.empty())
        << verdict;
}

void check_hanging(const GameState& state) {
    std::set<std::string> expected;
    // The range also holds squares outside the 64 of the board, hence the test with
    // is_playing_square.
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        const int code = state.board[square];
        if (!is_playing_square(square) || code == EMPTY) {
            continue;
        }
        const int owner = code > 0 ? WHITE : BLACK;
        if (hangs(piece_kind(code), kinds_on(state, walked::Attackers(state, -owner).of(square)),
                  kinds_on(state, walked::Attackers(state, owner).of(square)))) {
            expected.insert(square_name(square));
        }
    }
    std::set<std::string> listed;
    for (const std::string& line : ask(state, "")) {
        // The heading and lines like "White: none." fail both tests and are skipped. In the others
        // the first square is the hanging piece itself; those after it are its attackers and
        // defenders.
        if (line.starts_with("White's ") || line.starts_with("Black's ")) {
            listed.insert(squares_in(line).at(0));
        }
    }
    EXPECT_EQ(listed, expected);
}

TEST(AttackQuestion, AgreesWithTheRulesWalkedOutAtEveryPositionOfRandomGames) {
    visit_random_games(320, 1, [&](const GameState& state, const PgnGame&) {
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
            if (is_playing_square(square)) {
                check_square(state, square);
            }
        }
        check_hanging(state);
    });
}

}  // namespace
}  // namespace torvex::testing
