/*
 * Checks the numbered starting positions and the changed pawn set-up that can be laid over them.
 * Each position is set up by number and compared with its table entry and with a board read from
 * FEN, and then its kings, material and border are checked. Later tests generate moves to see that
 * castling and double steps fit the board. place_shufflix_pawns works on a state that has already
 * been set up, so that call comes second.
 */
#include "board/starting_positions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "board/fen.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

// The code carries the colour by its sign, so PAWN counts white pawns and -PAWN black ones. Border
// squares in the range do not match a piece code.
int count_pieces(const Board& board, int code) {
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        count += board[square] == code ? 1 : 0;
    }
    return count;
}

// The boards are written as piece lists; their FEN forms are an independent check.
TEST(StartingPositions, EachBoardMatchesItsFen) {
    const char* placements[STARTING_POSITION_COUNT] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
        "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1",
        "r1bqkb1r/pppn1ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR",
        "rnbqk2r/ppp1bppp/4pn2/3p2B1/3PP3/2N5/PPP2PPP/R2QKBNR",
        "r1bqkbnr/pppp1ppp/2n5/4p3/2P5/2N5/PP1PPPPP/R1BQKBNR",
        "rnbqkb1r/ppppp1pp/5n2/5p2/2PP4/8/PP2PPPP/RNBQKBNR",
        "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R",
    };
    for (int number = 0; number < STARTING_POSITION_COUNT; ++number) {
        const GameState from_fen = position_from_fen(std::string(placements[number]) + " w - -");
        GameState state;
        set_up_starting_position(state, number);
        EXPECT_EQ(state.board, STARTING_BOARDS[number]) << number;
        EXPECT_EQ(state.board, from_fen.board) << number;
        // In position 1 White has already castled, so its king stands on g1 rather than e1.
        EXPECT_EQ(state.white_king_square, number == 1 ? SQUARE_G1 : SQUARE_E1) << number;
        EXPECT_EQ(state.black_king_square, SQUARE_E8) << number;
        // The material is level and the full set of pieces stands in every position.
        EXPECT_EQ(from_fen.material_balance[0], 0) << number;
        // Each side has 900 + 2 * 500 + 2 * 325 + 2 * 320 = 3190 without pawns, and both together
        // make 6380.
        EXPECT_EQ(from_fen.non_pawn_material[0], 6380) << number;
        for (int square = 0; square < BOARD_SIZE; ++square) {
            const int file = square_file(square);
            const int rank = square_rank(square);
            // The loop covers the whole array, so the border is checked too: OFF_BOARD must stand
            // on every square outside files and ranks 1 to 8 and on none inside.
            const bool playing = file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
            EXPECT_EQ(state.board[square] == OFF_BOARD, !playing) << number << " " << square;
        }
    }
}

// White lacks its d-pawn and Black its c-pawn. One pawn less on each side cancels out, so the
// balance stays 0.
TEST(StartingPositions, SicilianHasLostAPawnEach) {
    GameState state;
    set_up_starting_position(state, 6);
    EXPECT_EQ(count_pieces(state.board, PAWN), 7);
    EXPECT_EQ(count_pieces(state.board, -PAWN), 7);
    EXPECT_EQ(state.material_balance[0], 0);
}

TEST(NewGame, RuyLopezLeavesOnlyBlackCastling) {
    GameState state;
    set_up_starting_position(state, 1);
    generate_moves(state, 1);
    for (const MoveRecord& move : current_moves(state)) {
        EXPECT_EQ(move.castling, 0);
    }
    // It must be Black's turn before its castling can be generated. Only the king side is open,
    // because the bishop on c8 and the queen on d8 block the other.
    play(state, "a2a3");
    generate_moves(state, 1);
    std::vector<std::string> castling;
    for (const MoveRecord& move : current_moves(state)) {
        if (move.castling != 0) {
            castling.push_back(coordinate_move_text(move));
        }
    }
    EXPECT_EQ(castling, std::vector<std::string>{"e8g8"});
}

TEST(ShufflixPawns, EachFileOnRanksTwoAndSevenOrThreeAndSix) {
    // Index 0 is the a-file, so the a-, d-, e- and g-pawns start one step forward. One flag moves
    // the pawns of both colours on that file.
    const std::array<bool, 8> advanced{true, false, false, true, true, false, true, false};
    GameState state;
    set_up_starting_position(state, 0);
    place_shufflix_pawns(state, advanced);
    EXPECT_EQ(count_pieces(state.board, PAWN), 8);
    EXPECT_EQ(count_pieces(state.board, -PAWN), 8);
    for (int file = 1; file <= 8; ++file) {
        const bool forward = advanced[file - 1];
        EXPECT_EQ(state.board[make_square(file, 2)], forward ? EMPTY : PAWN) << file;
        EXPECT_EQ(state.board[make_square(file, 3)], forward ? PAWN : EMPTY) << file;
        EXPECT_EQ(state.board[make_square(file, 6)], forward ? -PAWN : EMPTY) << file;
        EXPECT_EQ(state.board[make_square(file, 7)], forward ? EMPTY : -PAWN) << file;
        // The pieces on the first and last ranks must stay as the starting position placed them.
        EXPECT_EQ(state.board[make_square(file, 1)], STARTING_BOARDS[0][make_square(file, 1)]);
        EXPECT_EQ(state.board[make_square(file, 8)], STARTING_BOARDS[0][make_square(file, 8)]);
    }
    // A pawn that starts on the third rank has no double step.
    generate_moves(state, 1);
    // ep_square is set here by double steps alone, since no en passant capture is possible yet.
    // Each such move must therefore come from a file whose pawn stayed on its second rank.
    for (const MoveRecord& move : current_moves(state)) {
        if (move.ep_square != 0) {
            EXPECT_FALSE(advanced[square_file(move.from) - 1]) << coordinate_move_text(move);
        }
    }
    EXPECT_EQ(find_move(state, "a3a5"), -1);
    EXPECT_NE(find_move(state, "b2b4"), -1);
}

}  // namespace
}  // namespace torvex::testing
