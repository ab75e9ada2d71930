#include "board/starting_positions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "board/fen.hpp"
#include "board/piece_sets.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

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
        new_game(state, number);
        EXPECT_EQ(state.board, STARTING_BOARDS[number]) << number;
        EXPECT_EQ(state.board, from_fen.board) << number;
        EXPECT_EQ(state.white_king_square, number == 1 ? SQUARE_G1 : SQUARE_E1) << number;
        EXPECT_EQ(state.black_king_square, SQUARE_E8) << number;
        // The material is level and the full set of pieces stands in every position.
        EXPECT_EQ(from_fen.material_balance[0], 0) << number;
        EXPECT_EQ(from_fen.non_pawn_material[0], 6380) << number;
        for (int square = 0; square < BOARD_SIZE; ++square) {
            const int file = square_file(square);
            const int rank = square_rank(square);
            const bool playing = file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
            EXPECT_EQ(state.board[square] == OFF_BOARD, !playing) << number << " " << square;
        }
    }
}

TEST(StartingPositions, SicilianHasLostAPawnEach) {
    GameState state;
    new_game(state, 6);
    EXPECT_EQ(count_pieces(state.board, PAWN), 7);
    EXPECT_EQ(count_pieces(state.board, -PAWN), 7);
    EXPECT_EQ(state.material_balance[0], 0);
}

TEST(NewGame, ResetsTheGameAndKeepsTheSettings) {
    GameState state = position_from_fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    play(state, "e5d6");
    state.has_castled[WHITE] = 1;
    state.white_attacking = state.black_attacking = 1;
    state.white_at_bottom = 0;
    state.mate_announced = state.game_finished = 1;
    state.white_time_total = state.black_time_total = 99;
    state.pause_seconds = 3;
    state.clock_start_mark = state.clock_stop_mark = 5000;
    state.print_to_file = state.print_to_printer = 1;
    state.player_vs_player = 1;
    state.ply_list_start[0] = 12;
    state.search_depth = 7;
    state.show_board = state.small_board = state.beep_on = 1;
    state.record_line_open = 1;
    state.move_count = 40;
    state.best_line[0][0] = {35, 55};
    state.killer_moves[3].first = {22, 43};
    const GameState before = state;

    new_game(state, 0);
    GameState expected = before;
    expected.board = STARTING_BOARDS[0];
    expected.half_move_count = 0;
    expected.white_king_square = SQUARE_E1;
    expected.black_king_square = SQUARE_E8;
    expected.has_castled = {};
    expected.touch_count = {};
    expected.white_attacking = expected.black_attacking = 0;
    expected.white_at_bottom = 1;
    expected.mate_announced = expected.game_finished = 0;
    expected.white_time_total = expected.black_time_total = 0;
    expected.pause_seconds = 0;
    expected.clock_start_mark = expected.clock_stop_mark = 0;
    expected.print_to_file = expected.print_to_printer = 0;
    expected.ep_target[0] = 0;
    expected.non_pawn_material[0] = 6380;
    expected.material_balance[0] = 0;
    expected.player_vs_player = 0;
    expected.ply_list_start[0] = 0;
    expected.ply = 0;
    expected.side_to_move = WHITE;
    refresh_piece_sets(expected);
    EXPECT_EQ(state, expected);
}

TEST(NewGame, RuyLopezLeavesOnlyBlackCastling) {
    GameState state;
    new_game(state, 1);
    generate_moves(state, 1);
    for (const MoveRecord& move : current_moves(state)) {
        EXPECT_EQ(move.castling, 0);
    }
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
    const std::array<bool, 8> advanced{true, false, false, true, true, false, true, false};
    GameState state;
    new_game(state, 0);
    place_shufflix_pawns(state, advanced);
    EXPECT_EQ(count_pieces(state.board, PAWN), 8);
    EXPECT_EQ(count_pieces(state.board, -PAWN), 8);
    for (int file = 1; file <= 8; ++file) {
        const bool forward = advanced[file - 1];
        EXPECT_EQ(state.board[make_square(file, 2)], forward ? EMPTY : PAWN) << file;
        EXPECT_EQ(state.board[make_square(file, 3)], forward ? PAWN : EMPTY) << file;
        EXPECT_EQ(state.board[make_square(file, 6)], forward ? -PAWN : EMPTY) << file;
        EXPECT_EQ(state.board[make_square(file, 7)], forward ? EMPTY : -PAWN) << file;
        EXPECT_EQ(state.board[make_square(file, 1)], STARTING_BOARDS[0][make_square(file, 1)]);
        EXPECT_EQ(state.board[make_square(file, 8)], STARTING_BOARDS[0][make_square(file, 8)]);
    }
    // A pawn that starts on the third rank has no double step.
    generate_moves(state, 1);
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
