/*
 * Checks the text forms of squares and moves. Squares are numbered ten to a rank with a border
 * around the board, so a name maps to 10 * (rank + 1) + file, counting a as 1: e2 is 10 * 3 + 5 =
 * 35.
 */
#include "board/move_notation.hpp"

#include <gtest/gtest.h>

#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(SquareName, PlayingSquaresOnlyOthersAreDashes) {
    const std::pair<int, const char*> cases[] = {
        {21, "a1"}, {98, "h8"}, {35, "e2"}, {64, "d5"}, {0, "--"},   {20, "--"}, {29, "--"},
        {30, "--"}, {39, "--"}, {90, "--"}, {99, "--"}, {119, "--"}, {-1, "--"}, {500, "--"},
    };
    for (const auto& [square, name] : cases) {
        EXPECT_EQ(square_name(square), name) << square;
    }
}

TEST(ParseSquare, UpperCaseLetterAndDigitOnly) {
    // 0 is the answer for unreadable text, and is free for that because it is a border square.
    // Only the first two characters count, so E2E4 gives 35.
    const std::pair<const char*, int> cases[] = {
        {"A1", 21}, {"H8", 98}, {"E2E4", 35}, {"D5", 64}, {"", 0},   {"E", 0},
        {"e2", 0},  {"I2", 0},  {"E9", 0},    {"E0", 0},  {"@1", 0}, {"2E", 0},
    };
    for (const auto& [text, square] : cases) {
        EXPECT_EQ(parse_square(text), square) << text;
    }
}

TEST(MoveText, ScreenAndCoordinateForms) {
    struct TextCase {
        const char* fen;
        const char* move;
        const char* screen;
    };
    // A capture shows x, en passant included although its target square is empty. Castling appears
    // as the king's own step, and two blanks end every screen form.
    const TextCase cases[] = {
        {START_FEN, "e2e4", "Pe2-e4  "},
        {START_FEN, "g1f3", "Ng1-f3  "},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "Pe5xd6  "},
        {"rn2k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8n", "Pb7xa8N  "},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "Pb7-b8Q  "},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "Ke1-g1  "},
        {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "Ke8-c8  "},
        {"4k3/8/8/8/8/8/6p1/4K2R b - - 0 1", "g2h1r", "Pg2xh1R  "},
    };
    for (const TextCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        const int index = find_move(state, c.move);
        // Stops here on -1, which would otherwise index the move list below.
        ASSERT_NE(index, -1) << c.move;
        EXPECT_EQ(move_text(state, index), c.screen);
        EXPECT_EQ(coordinate_move_text(state.move_list[index]), c.move);
    }
}

}  // namespace
}  // namespace torvex::testing
