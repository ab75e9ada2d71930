/*
 * Checks the words a move is spoken in, by two routes. One starts from a move already made on a
 * board, where captures, check, mate and stalemate have to be told from the position. The other,
 * san_in_words, starts from the notation alone and can say no more than its letters and signs
 * give. Both name the files in the style the caller chooses.
 */
#include "console/move_in_words.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "board/board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

struct WordsCase {
    const char* fen;
    const char* move;  // from-to form
    const char* words;
};

// The last word depends on the replies left. After a1a8 the king on g8 is shut in by its own
// pawns, so it is checkmate; after b2b7 the king on a8 can take the unguarded queen, so it is only
// check. In the castling row with check, the rook that lands on d1 gives it. A king's move can end
// in stalemate because the queen on b6 already holds a7, b7 and b8.
const WordsCase WORDS_CASES[] = {
    {START_FEN, "g1f3", "knight g1 to f3"},
    {START_FEN, "e2e4", "pawn e2 to e4"},
    {"4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", "knight f3 takes pawn e5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "pawn e5 takes d6 en passant"},
    {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", "pawn e4 takes d3 en passant"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "king castles king side"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "king castles queen side"},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", "king castles queen side, check"},
    {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "pawn e7 to e8, promotes to queen, check"},
    {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "pawn e7 to e8, promotes to knight"},
    {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8n", "pawn e7 takes rook d8, promotes to knight"},
    {"4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1", "a2b1q",
     "pawn a2 takes knight b1, promotes to queen, check"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "rook a1 to a8, checkmate"},
    {"k7/8/1Q6/8/8/8/8/7K w - - 0 1", "h1g2", "king h1 to g2, stalemate"},
    {"k7/8/8/8/8/8/1Q6/7K w - - 0 1", "b2b7", "queen b2 to b7, check"},
};

TEST(MoveInWords, TableOfMoves) {
    for (const WordsCase& c : WORDS_CASES) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        auto state = std::make_unique<GameState>(position_from_fen(c.fen));
        const int index = play(*state, c.move);
        // A negative index would mean that no move was played, and the list must not be read with
        // it.
        ASSERT_GE(index, 0);
        // Copied after the move is made, since that is the state move_in_words works on and must
        // hand back unchanged.
        const auto before = std::make_unique<GameState>(*state);
        EXPECT_EQ(move_in_words(*state, state->move_list[index], FileNames::Letters), c.words);
        // Take back relies on the list and on last_made_move staying as they are.
        EXPECT_TRUE(*state == *before);
    }
}

TEST(MoveInWords, FilesAreSaidByTheirChosenNames) {
    auto state = std::make_unique<GameState>(position_from_fen(START_FEN));
    const int index = play(*state, "g1f3");
    const MoveRecord& move = state->move_list[index];
    EXPECT_EQ(move_in_words(*state, move, FileNames::Anna), "knight Gustav 1 to Felix 3");
    EXPECT_EQ(move_in_words(*state, move, FileNames::Nato), "knight golf 1 to foxtrot 3");
    // Files are counted from 1, so 8 is the h file.
    EXPECT_EQ(file_in_words(1, FileNames::Anna), "Anna");
    EXPECT_EQ(file_in_words(8, FileNames::Nato), "hotel");
    // Seven ranks of ten and seven files make 77, the way from a1 to h8.
    EXPECT_EQ(square_in_words(SQUARE_A1 + 77, FileNames::Letters), "h8");
}

TEST(MoveInWords, NotationIsSaidWithoutALetterOrSignToSpell) {
    // A missing piece letter means a pawn. The word "to" appears only when part of the starting
    // square is given, and "takes" stands in its place in a capture: Nf3 is "knight f3", Nbd2 is
    // "knight b to d2" and R1xa3 is "rook 1 takes a3".
    const struct {
        const char* san;
        FileNames names;
        const char* words;
    } cases[] = {
        {"Nf3", FileNames::Letters, "knight f3"},
        {"e4", FileNames::Letters, "pawn e4"},
        {"exd5+", FileNames::Letters, "pawn e takes d5, check"},
        {"Qxf7#", FileNames::Letters, "queen takes f7, checkmate"},
        {"Nbd2", FileNames::Letters, "knight b to d2"},
        {"R1xa3", FileNames::Letters, "rook 1 takes a3"},
        {"Ng1f3", FileNames::Letters, "knight g1 to f3"},
        {"O-O", FileNames::Letters, "king castles king side"},
        {"O-O-O+", FileNames::Letters, "king castles queen side, check"},
        {"a8=Q#", FileNames::Letters, "pawn a8 promotes to queen, checkmate"},
        {"bxa1=N", FileNames::Letters, "pawn b takes a1 promotes to knight"},
        {"Nbd2", FileNames::Anna, "knight Bella to David 2"},
        {"exd5", FileNames::Nato, "pawn echo takes delta 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(san_in_words(c.san, c.names), c.words) << c.san;
    }
}

}  // namespace
}  // namespace torvex::testing
