/*
 * Checks that a game in PGN text loads with the right moves, comments, tags and result, and that
 * text which cannot be loaded is refused with a line number and a reason. A test hands its text to
 * load_pgn_game, directly or through loaded_game; it fills a LoadedGame and returns a LoadFailure
 * whose empty reason means success. The loaded moves are then replayed by san_moves, so they are
 * compared as freshly written notation and not in the file's spelling. One test also writes the
 * loaded game out again with pgn_lines.
 */
#include "console/pgn_loading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pgn_text.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

// The moves of a loaded game in standard notation, replayed from its start.
Lines san_moves(const PgnGame& game) {
    Lines moves;
    replay_game(game, [&](const GameState&, const MoveRecord&, const std::string& san) {
        moves.push_back(san);
    });
    return moves;
}

// Number 0 asks for the last game in the text, 1 for the first. A failed load is reported with its
// line through EXPECT, which does not stop the test, so the caller still gets the LoadedGame as
// far as it was filled.
LoadedGame loaded_game(const std::string& text, int game_number = 0) {
    LoadedGame loaded;
    const LoadFailure failure = load_pgn_game(text, game_number, loaded);
    EXPECT_EQ(failure.reason, "") << "line " << failure.line;
    return loaded;
}

// Another program's export: a byte order mark, lone CRs as line ends, a "%" line, comments of
// both kinds (one inside a variation holding a ")"), NAGs, nested variations, move numbers
// written against the move and black's "3..." after a comment.
TEST(PgnLoading, ReadsWhatOtherProgramsWriteAroundTheMoves) {
    const std::string text =
        "\xEF\xBB\xBF[Event \"Open \\\"A\\\"\"]\r[White \"Anna Berg\"]\r[Black \"Carl Dorn\"]\r"
        "%an escape line 1. h4\r"
        "\r1.e4 {best by test} e5 $1 (1... c5 {the ) in here closes nothing} 2. Nf3 (2. c3))\r"
        "2. Nf3 {[%clk 0:03:00]} Nc6 ; to the end of the line\r3. Bb5 {[%eval 0.2] Spanish} 3... "
        "a6!? 4. Ba4 += Nf6 5. O-O "
        "Be7+?? "
        "*\r";
    const PgnFileText file = read_pgn_text(text);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.games.size(), 1u);
    EXPECT_EQ(file.games[0].tag("Event"), "Open \"A\"");
    EXPECT_EQ(file.games[0].moves[1].line, 6);

    const LoadedGame loaded = loaded_game(text);
    EXPECT_EQ(san_moves(loaded.game),
              (Lines{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"}));
    // Ten moves give eleven slots, because the comment after the k-th move is kept in slot k, e4's
    // in slot 1. Commands such as [%clk ...] are dropped, which leaves slot 3 empty and just
    // "Spanish" in slot 5.
    ASSERT_EQ(loaded.comments.size(), 11u);
    EXPECT_EQ(loaded.comments[1], (Lines{"best by test"}));
    EXPECT_EQ(loaded.comments[3], (Lines{}));
    EXPECT_EQ(loaded.comments[4], (Lines{"to the end of the line"}));
    EXPECT_EQ(loaded.comments[5], (Lines{"Spanish"}));
    EXPECT_EQ(loaded.game.kept_result, "*");
}

// The last game by default; a game from a set-up position numbers its moves from the FEN, and its
// names and result are written again as the file gave them while it ends there.
TEST(PgnLoading, EnPassantMayBeMarkedInTheOlderStyle) {
    EXPECT_EQ(san_moves(loaded_game("1. e4 Nf6 2. e5 d5 3. exd6 e.p. *").game),
              (Lines{"e4", "Nf6", "e5", "d5", "exd6"}));
}

TEST(PgnLoading, ChosenGameKeepsItsTagsNumbersAndResult) {
    const std::string text =
        "[White \"First\"]\n\n1. d4 d5 *\n\n"
        "[White \"Anna\"]\n[Black \"Carl\"]\n[Date \"2020.01.02\"]\n[ECO \"A00\"]\n[SetUp \"1\"]\n"
        "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40\"]\n[Result \"1/2-1/2\"]\n\n"
        "40... Kd7 41. e4 Ke6 1/2-1/2\n";
    EXPECT_EQ(san_moves(loaded_game(text, 1).game), (Lines{"d4", "d5"}));
    LoadedGame loaded = loaded_game(text);
    const Lines written = pgn_lines(loaded.game, "here");
    EXPECT_EQ(written, (Lines{"[Event \"Torvex game\"]", "[Site \"here\"]", "[Date \"2020.01.02\"]",
                              "[Round \"-\"]", "[White \"Anna\"]", "[Black \"Carl\"]",
                              "[Result \"1/2-1/2\"]", "[ECO \"A00\"]", "[SetUp \"1\"]",
                              "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 3 40\"]", "",
                              "40... Kd7 41. e4 Ke6 1/2-1/2", ""}));
    // The king's step from e1 to f1, the next index, carries the game past the point where the
    // file ended. The kept 1/2-1/2 no longer holds then, and the Result tag, seventh of the
    // written lines, turns to *.
    loaded.game.moves.push_back({SQUARE_E1, SQUARE_E1 + 1, 0, false});
    EXPECT_EQ(pgn_lines(loaded.game, "here")[6], "[Result \"*\"]");
}

TEST(PgnLoading, RefusalsNameTheLineAndTheReason) {
    const struct {
        const char* text;
        int game;
        int line;
        const char* reason;
    } cases[] = {
        {"", 0, 0, "the file holds no game"},
        {"1. e4 *\n\n1. d4 *\n", 3, 0, "the file holds 2 games, so there is no game 3"},
        {"1. e4 e5\n2. Ke3 *", 0, 2, "2. Ke3 is not a legal move for white here"},
        {"1. e4 {open\n\n 2. d4", 0, 1, "a comment opened with { is not closed"},
        {"1. e4\n(1. d4 d5\n", 0, 2, "a variation opened with ( is not closed"},
        {"1. e4 e5 )", 0, 1, "a ) that closes no variation"},
        {"[White \"Anna]\n1. e4", 0, 1, "a tag must read [Name \"value\"]"},
        {"1. e4 \x01", 0, 1, "unexpected character '\\x01'"},
        {"[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4", 0, 1,
         "the game's FEN tag cannot be read: FEN must have exactly one king a side, not 0 white "
         "and 0 black"},
        {"[FEN \"4k3/8/8/8/8/8/8/RN2KN2 w - - 0 1\"]\n1. Nd2", 0, 2,
         "1. Nd2 could be more than one move: Nbd2 Nfd2"},
        {"1. d4 e5 2. Nd2 Bb4 3. Nb3", 0, 1, "3. Nb3 would leave the white king in check"},
        {"1. Zz4", 0, 1, "'Zz4' is not a move in standard notation"},
    };
    for (const auto& test : cases) {
        LoadedGame loaded;
        const LoadFailure failure = load_pgn_game(test.text, test.game, loaded);
        EXPECT_EQ(failure.reason, test.reason) << test.text;
        EXPECT_EQ(failure.line, test.line) << test.text;
    }
}

}  // namespace
}  // namespace torvex::testing
