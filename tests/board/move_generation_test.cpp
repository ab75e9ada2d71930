/*
 * Pins down the exact list generate_moves writes for the side to move: which moves, in what order,
 * with what score, and what happens when move_list is full. A ply's records run from
 * ply_list_start[ply] up to, but not including, ply_list_start[ply + 1]; that end and move_count
 * are absolute indexes into move_list. Position and fields such as ply or the killers must be set
 * before generating, because scores are worked out then. Squares are numbered ten to a rank, so a1
 * is 21 and h8 is 98.
 */
#include "board/move_generation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(MoveGeneration, StartPositionOrderScoresAndDoubleSteps) {
    GameState state = new_game_state();
    generate_moves(state, 1);
    const std::vector<MoveRecord> moves = current_moves(state);
    const std::vector<std::string> expected{"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                            "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                            "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
    EXPECT_EQ(move_texts(moves), expected);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].score, 0);
        // Indexes 0 to 3 are the knight moves. From 4 on each pawn gives its single step and then
        // its double step, whose ep_square is the square passed over: a2a4 goes from 31 to 51 and
        // stores 41.
        const bool double_step = i >= 4 && i % 2 == 1;
        EXPECT_EQ(moves[i].ep_square, double_step ? moves[i].from + 10 : 0) << expected[i];
    }
    EXPECT_EQ(state.ply_list_start[1], 20);
    EXPECT_EQ(state.move_count, 20);
}

TEST(MoveGeneration, DepthZeroLeavesOutQuietMoves) {
    GameState state = new_game_state();
    // Starting at 7 shows that an empty list ends where it starts and that move_count is an index;
    // a plain count of moves would be 0.
    state.ply_list_start[0] = 7;
    generate_moves(state, 0);
    EXPECT_EQ(state.ply_list_start[1], 7);
    EXPECT_EQ(state.move_count, 7);
}

struct ScoreCase {
    const char* name;
    const char* fen;
    const char* move;
    int score;
};

// The expected scores follow from pawn 100, knight 320, bishop 325, rook 500 and queen 900, with
// the eighth rounded toward zero. Pawn takes queen is 900 - 12 = 888, and queen takes pawn is 100
// - 112 = -12. A capturing king subtracts nothing, and Black's captures are scored on the same
// positive scale: 320 - 62 = 258.
TEST(MoveGeneration, CaptureScoreIsVictimLessAnEighthOfTheAttacker) {
    const ScoreCase cases[] = {
        {"pawn takes queen", "4k3/8/8/4q3/3P4/8/8/4K3 w - - 0 1", "d4e5", 888},
        {"queen takes pawn", "4k3/8/8/4p3/3Q4/8/8/4K3 w - - 0 1", "d4e5", -12},
        {"king takes rook", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1e2", 500},
        {"knight takes bishop", "4k3/8/8/3b4/8/4N3/8/4K3 w - - 0 1", "e3d5", 285},
        {"black rook takes knight", "4k3/8/8/8/8/8/4r3/4N1K1 b - - 0 1", "e2e1", 258},
    };
    for (const ScoreCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        const int index = find_move(state, c.move);
        // The result is used as an index below, so the test must stop here on -1, which means the
        // move is not in the list.
        ASSERT_NE(index, -1) << c.name;
        EXPECT_EQ(state.move_list[index].score, c.score) << c.name;
        EXPECT_NE(state.move_list[index].captured, 0) << c.name;
    }
}

// The bonuses come from best_line[0][ply] and the ply's killers, whatever the plies before hold.
TEST(MoveGeneration, LineAndKillerBonuses) {
    // Bonuses do not add up: the line's 500 goes before the first killer's 250, and that before
    // the second killer's 150. A capture adds the one that applies to its own score, as in 88 +
    // 150 = 238.
    struct BonusCase {
        const char* name;
        MovePair line, first_killer, second_killer;
        int quiet_score;    // of g1f3
        int capture_score;  // of e4d5, a pawn taking a pawn: 88 plus the bonus
    };
    const MovePair quiet{SQUARE_G1, 46};
    const MovePair capture{55, 64};
    const BonusCase cases[] = {
        {"none", {}, {}, {}, 0, 88},
        {"line", quiet, {}, {}, 500, 88},
        {"first killer", {}, quiet, {}, 250, 88},
        {"second killer", {}, {}, quiet, 150, 88},
        {"line wins over killers", quiet, quiet, quiet, 500, 88},
        {"first killer wins over second", {}, quiet, quiet, 250, 88},
        {"capture on the line", capture, {}, {}, 0, 588},
        {"capture as second killer", {}, {}, capture, 0, 238},
    };
    for (const BonusCase& c : cases) {
        GameState state = position_from_fen("4k3/8/8/3p4/4P3/8/8/4K1N1 w - - 0 1");
        // Search at ply 2 after a line that has already ended at ply 0.
        state.ply = 2;
        // The ply is set by hand with no moves made, so the start of its range has to be given as
        // well.
        state.ply_list_start[2] = 0;
        state.best_line[0][0] = {};
        state.best_line[0][2] = c.line;
        state.killer_moves[2] = {c.first_killer, c.second_killer};
        // Decoys at another ply: if these killers were read, the case "none" would score 250 and
        // 238 instead of 0 and 88.
        state.killer_moves[0] = {quiet, capture};
        // No generate_moves call stands here, so find_move must build the list itself, using the
        // fields set above.
        EXPECT_EQ(state.move_list[find_move(state, "g1f3")].score, c.quiet_score) << c.name;
        EXPECT_EQ(state.move_list[find_move(state, "e4d5")].score, c.capture_score) << c.name;
    }
}

// The entry one below the current ply decides. With landing_square[1] on 64 the capture scores 88
// + 300 = 388. When that entry changes to 55 the score falls to 88, although landing_square[2]
// still holds 64.
TEST(MoveGeneration, RecaptureOnOwnLastLandingSquareGainsThreeHundred) {
    GameState state = position_from_fen("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    state.ply = 2;
    state.ply_list_start[2] = 0;
    state.landing_square[1] = 64;  // white's own previous move landed on d5
    state.landing_square[2] = 64;
    EXPECT_EQ(state.move_list[find_move(state, "e4d5")].score, 388);
    state.landing_square[1] = 55;
    EXPECT_EQ(state.move_list[find_move(state, "e4d5")].score, 88);
    // At the root there is no previous move of the side to move.
    state.ply = 0;
    state.landing_square[0] = 64;
    EXPECT_EQ(state.move_list[find_move(state, "e4d5")].score, 88);
}

TEST(MoveGeneration, PromotionsQueenKnightBishopRookAtAnyDepth) {
    for (const int depth : {1, 0}) {
        GameState state = position_from_fen("k6r/6P1/8/8/8/8/8/K7 w - - 0 1");
        // A killer holds just from and to, so all four promotions on g8 match it and score 250.
        // The piece promoted to does not change the score: each capture on h8 gets 500 - 12 = 488.
        state.killer_moves[0].first = {87, 97};
        generate_moves(state, depth);
        std::vector<MoveRecord> promotions;
        for (const MoveRecord& move : current_moves(state)) {
            if (move.from == 87) {
                promotions.push_back(move);
            }
        }
        // The fields run from, to, captured, promotion, castling, ep_square, score.
        const std::vector<MoveRecord> expected{
            {87, 97, 0, QUEEN, 0, 0, 250},     {87, 97, 0, KNIGHT, 0, 0, 250},
            {87, 97, 0, BISHOP, 0, 0, 250},    {87, 97, 0, ROOK, 0, 0, 250},
            {87, 98, ROOK, QUEEN, 0, 0, 488},  {87, 98, ROOK, KNIGHT, 0, 0, 488},
            {87, 98, ROOK, BISHOP, 0, 0, 488}, {87, 98, ROOK, ROOK, 0, 0, 488}};
        EXPECT_EQ(promotions, expected) << "depth " << depth;
        // Promotions without a capture stay in the list at depth 0, while the king's quiet moves
        // drop out, which leaves exactly these eight.
        if (depth == 0) {
            EXPECT_EQ(current_moves(state).size(), 8u);
        }
    }
}

// A king is never captured, and a promotion that would capture one must not mark the record
// added before it.
TEST(MoveGeneration, NoCaptureOfAKing) {
    // The knight on g8 blocks the pawn's step and the black king stands on its one occupied
    // diagonal, so the pawn has no move at all.
    GameState state = position_from_fen("6Nk/6P1/8/8/8/8/8/K7 w - - 0 1");
    generate_moves(state, 1);
    const std::vector<MoveRecord> moves = current_moves(state);
    ASSERT_FALSE(moves.empty());
    for (const MoveRecord& move : moves) {
        EXPECT_NE(move.to, SQUARE_H8);
        EXPECT_EQ(move.promotion, 0);
    }
    generate_moves(state, 0);
    EXPECT_TRUE(current_moves(state).empty());
}

// Returns the castling moves in the order they were generated, so callers can check that the king
// side comes first. The code stored in each record must agree with the king's direction: e1 to g1
// is 25 to 27, a difference of 2.
std::vector<std::string> castling_moves(GameState& state) {
    generate_moves(state, 1);
    std::vector<std::string> texts;
    for (const MoveRecord& move : current_moves(state)) {
        if (move.castling != 0) {
            const bool king_side = move.to - move.from == 2;
            EXPECT_EQ(move.castling, king_side ? CASTLE_KING_SIDE : CASTLE_QUEEN_SIDE);
            texts.push_back(coordinate_move_text(move));
        }
    }
    return texts;
}

// The corner must hold a rook that has not been touched, and the squares between must be empty.
// The king's start, the square it crosses and its landing square must not be attacked. Attacks on
// b1 or h1 do not matter, since the king never stands there, but a piece on b1 still blocks the
// queen side.
TEST(MoveGeneration, CastlingConditions) {
    struct CastlingCase {
        const char* name;
        const char* fen;
        std::vector<std::string> expected;
    };
    const CastlingCase cases[] = {
        {"both sides, king side first", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e1c1"}},
        {"black both sides", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {"e8g8", "e8c8"}},
        {"king-side rook touched", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", {"e1c1"}},
        {"queen-side rook touched", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", {"e1g1"}},
        {"king-side rook missing", "r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", {"e1c1"}},
        {"bishop on the rook square", "r3k2r/8/8/8/8/8/8/R3K2B w KQkq - 0 1", {"e1c1"}},
        {"b1 occupied", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", {"e1g1"}},
        {"g1 occupied", "r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", {"e1c1"}},
        {"e1 attacked", "r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq - 0 1", {}},
        {"f1 attacked", "r3k2r/8/8/8/5r2/8/8/R3K2R w KQkq - 0 1", {"e1c1"}},
        {"g1 attacked", "r3k2r/8/8/8/6r1/8/8/R3K2R w KQkq - 0 1", {"e1c1"}},
        {"h1 attacked", "r3k2r/8/8/8/7r/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e1c1"}},
        {"d1 attacked", "r3k2r/8/8/8/3r4/8/8/R3K2R w KQkq - 0 1", {"e1g1"}},
        {"c1 attacked", "r3k2r/8/8/8/2r5/8/8/R3K2R w KQkq - 0 1", {"e1g1"}},
        {"only b1 attacked", "r3k2r/8/8/8/1r6/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e1c1"}},
        {"king off its home square", "r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", {}},
    };
    for (const CastlingCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        EXPECT_EQ(castling_moves(state), c.expected) << c.name;
    }
}

TEST(MoveGeneration, NoCastlingAfterTheKingHasMovedAndComeBack) {
    GameState state = position_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    for (const char* move : {"e1f1", "a8b8", "f1e1", "b8a8"}) {
        play(state, move);
    }
    // Rules out the other cause: the variable is back on e1, so the empty result comes from the
    // earlier moves.
    EXPECT_EQ(state.white_king_square, SQUARE_E1);
    EXPECT_EQ(castling_moves(state), std::vector<std::string>{});
}

// The castling test reads the king square variable, not the board.
TEST(MoveGeneration, CastlingFollowsTheKingSquareVariable) {
    GameState state = position_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // The board still has the king on e1 and both rights are intact, so the variable alone
    // prevents castling.
    state.white_king_square = SQUARE_D1;
    EXPECT_EQ(castling_moves(state), std::vector<std::string>{});
}

TEST(MoveGeneration, BothEnPassantCapturesRightHandPawnFirst) {
    GameState state = position_from_fen("4k3/4p3/8/3P1P2/8/8/8/4K3 b - - 0 1");
    play(state, "e7e5");
    generate_moves(state, 0);
    // In an en passant capture ep_square is the square of the pawn taken, here e5 (65), not the
    // one passed over. The score is a flat 100, where an ordinary pawn takes pawn gives 88.
    const std::vector<MoveRecord> expected{{66, 75, PAWN, 0, 0, 65, 100},
                                           {64, 75, PAWN, 0, 0, 65, 100}};
    EXPECT_EQ(current_moves(state), expected);
}

TEST(MoveGeneration, BlackEnPassantCapture) {
    GameState state = position_from_fen("4k3/8/8/8/5p2/8/4P3/4K3 w - - 0 1");
    play(state, "e2e4");
    generate_moves(state, 0);
    EXPECT_EQ(current_moves(state), (std::vector<MoveRecord>{{56, 45, PAWN, 0, 0, 55, 100}}));
}

// Walks every pseudo-legal line to the given depth and checks at each node that the list for
// depth 0 is the full list without its plain quiet moves, in the same order and with the same
// scores.
void expect_capture_list_within_full_list(GameState& state, int depth) {
    // Both calls write into the same range, so each list is copied. The full list must be
    // generated last, because the loop below plays its moves straight from move_list.
    generate_moves(state, 0);
    const std::vector<MoveRecord> captures = current_moves(state);
    generate_moves(state, 1);
    const std::vector<MoveRecord> all = current_moves(state);
    std::vector<MoveRecord> expected;
    for (const MoveRecord& move : all) {
        // Castling captures nothing but still belongs to the depth 0 list.
        if (move.captured != 0 || move.promotion != 0 || move.castling != 0) {
            expected.push_back(move);
        }
    }
    ASSERT_EQ(captures, expected) << "after " << state.ply << " plies";
    if (depth == 0) {
        return;
    }
    // Deeper calls write from ply_list_start[ply + 1] onward, so this ply's records survive the
    // recursion. unmake_move has to restore ply before the condition is read again.
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        make_move(state, index);
        expect_capture_list_within_full_list(state, depth - 1);
        unmake_move(state, index);
    }
}

TEST(MoveGeneration, CaptureListIsTheFullListWithoutQuietMoves) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    };
    for (const char* fen : fens) {
        GameState state = position_from_fen(fen);
        expect_capture_list_within_full_list(state, 2);
    }
}

struct OverflowCase {
    const char* name;
    const char* fen;
    int depth;
    int first_index;  // start of the ply's range, chosen so that the last record overflows
    const char* message;
    MovePair last_move;
};

// The record goes into slot 1000 before the throw, and move_count stays at 1000. From 981 the
// twentieth opening move, h2h4 (38 to 58), lands in that slot. The other cases start at 1000 and
// use depth 0, which leaves a single move to write. Callers that compare the text should note that
// it differs by kind of move.
TEST(MoveGeneration, FullListThrowsAfterWritingTheLastSlot) {
    const OverflowCase cases[] = {
        {"quiet", START_FEN, 1, 981, " ERROR: Move stack overflowed", {38, 58}},
        {"capture",
         "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1",
         0,
         1000,
         " ERROR: Move stack overflow",
         {SQUARE_E1, 34}},
        {"en passant",
         "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1",
         0,
         1000,
         " ERROR: Move stack overflow",
         {64, 75}},
        {"castling",
         "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
         0,
         1000,
         " ERROR: Move stack overflowed",
         {SQUARE_E1, SQUARE_G1}},
    };
    for (const OverflowCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        state.ply_list_start[0] = c.first_index;
        try {
            generate_moves(state, c.depth);
            ADD_FAILURE() << c.name << ": no overflow";
        } catch (const MoveListOverflow& overflow) {
            EXPECT_STREQ(overflow.what(), c.message) << c.name;
        }
        EXPECT_EQ(state.move_list[1000].from, c.last_move.from) << c.name;
        EXPECT_EQ(state.move_list[1000].to, c.last_move.to) << c.name;
        EXPECT_EQ(state.move_count, 1000) << c.name;
    }
}

TEST(MoveGeneration, ExactlyAThousandRecordsFit) {
    GameState state = new_game_state();
    // 980 + 20 = 1000, so the last record sits in slot 999 and the end of the range may equal 1000
    // without a throw.
    state.ply_list_start[0] = 980;
    EXPECT_NO_THROW(generate_moves(state, 1));
    EXPECT_EQ(state.ply_list_start[1], 1000);
    EXPECT_EQ(coordinate_move_text(state.move_list[999]), "h2h4");
}

}  // namespace
}  // namespace torvex::testing
