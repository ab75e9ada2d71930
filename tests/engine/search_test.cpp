#include "engine/search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "board/move_generation.hpp"
#include "engine/evaluation.hpp"
#include "engine/root_search.hpp"
#include "support/positions.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::position_from_fen;

// The position as the search meets it one ply below the root, reached by no recorded move.
GameState node_at_ply_one(std::string_view fen, int extension_ceiling = 4) {
    GameState state = position_from_fen(fen);
    state.ply = 1;
    state.material_balance[1] = state.material_balance[0];
    state.non_pawn_material[1] = state.non_pawn_material[0];
    state.ep_target[1] = state.ep_target[0];
    state.ply_list_start[1] = 0;
    state.extension_ceiling = extension_ceiling;
    return state;
}

constexpr const char* BACK_RANK_MATE = "R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1";
constexpr const char* STALEMATE = "k7/8/1Q6/8/8/8/8/4K3 b - - 0 1";
// White's every piece is walled in by its own: not one pseudo-legal move.
constexpr const char* WALLED_IN =
    "RRRRRRRR/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/KRRRRRNk w - - 0 1";

TEST(Search, MateAndStalemateValues) {
    GameState mated = node_at_ply_one(BACK_RANK_MATE);
    EXPECT_EQ(search(mated, -32000, 32000, 1), -31998);

    GameState stalemated = node_at_ply_one(STALEMATE);
    EXPECT_EQ(search(stalemated, -32000, 32000, 1), 0);

    GameState walled = node_at_ply_one(WALLED_IN);
    EXPECT_EQ(search(walled, -32000, 32000, 1), -32000);
}

TEST(Search, NodeReachedByAnIllegalMoveIsWorthTheKingCapture) {
    GameState state = node_at_ply_one("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1");
    EXPECT_EQ(search(state, -32000, 32000, 3), 31999);
    EXPECT_EQ(state.node_count, 1);
}

TEST(Search, StandPatAtDepthOneOrLessGeneratesNothing) {
    for (const int depth : {1, 0}) {
        GameState state = node_at_ply_one(testing::START_FEN);
        state.ply_list_start[2] = 77;
        const int static_value = evaluate(state);
        EXPECT_EQ(search(state, -32000, static_value, depth), static_value);
        EXPECT_EQ(state.ply_list_start[2], 77);
        EXPECT_EQ(state.node_count, 1);
    }
}

TEST(Search, BelowTheQuiescenceFloorOnlyTheStaticValueCounts) {
    GameState state = node_at_ply_one("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    state.ply_list_start[2] = 77;
    const int static_value = evaluate(state);
    EXPECT_EQ(search(state, -32000, 32000, -5), static_value);
    EXPECT_EQ(state.ply_list_start[2], 77);
    EXPECT_EQ(state.node_count, 1);
}

TEST(Search, CheckExtensionAtItsCeilingSearchesQuietMoves) {
    // Black is in check and can only step aside: the quiescence search alone has no move.
    GameState unextended = node_at_ply_one("4k3/8/8/8/8/8/4R3/K7 b - - 0 1", 0);
    search(unextended, -32000, 32000, 0);
    EXPECT_EQ(unextended.ply_list_start[2], unextended.ply_list_start[1]);

    // depth 0 + ply 1 equals the ceiling of 1: still extended.
    GameState extended = node_at_ply_one("4k3/8/8/8/8/8/4R3/K7 b - - 0 1", 1);
    const int value = search(extended, -32000, 32000, 0);
    EXPECT_GT(extended.ply_list_start[2], extended.ply_list_start[1]);
    EXPECT_GT(value, -31998);

    // Reaching beta does not end a node in check that is extended.
    GameState at_beta = node_at_ply_one("4k3/8/8/8/8/8/4R3/K7 b - - 0 1", 1);
    search(at_beta, -32000, evaluate(at_beta), 0);
    EXPECT_GT(at_beta.ply_list_start[2], at_beta.ply_list_start[1]);

    GameState mated = node_at_ply_one(BACK_RANK_MATE, 1);
    EXPECT_EQ(search(mated, -32000, 32000, 0), -31998);
}

// A recapture (the last two moves landed on one square) is extended while the static value lies
// within 150 of the window, both ends included. Below alpha at depth 0 the extension decides
// between every move and the captures alone (there are none); above beta at depth 1 between a
// search and standing pat, which generates nothing.
TEST(Search, RecaptureExtensionWindowIncludesBothEnds) {
    struct Case {
        int alpha_from_value;  // alpha - static value; beta is alpha + 1
        int depth;
        int generated;  // -1: nothing generated
    };
    const Case cases[] = {
        {150, 0, 20},
        {151, 0, 0},
        {-151, 1, 20},  // beta 150 below the value
        {-152, 1, -1},
    };
    for (const Case& c : cases) {
        GameState state = node_at_ply_one(testing::START_FEN, 10);
        state.ply = 2;
        state.side_to_move = WHITE;
        state.material_balance[2] = state.material_balance[1];
        state.non_pawn_material[2] = state.non_pawn_material[1];
        state.ep_target[2] = 0;
        state.landing_square[1] = state.landing_square[2] = 45;
        state.ply_list_start[2] = 0;
        state.ply_list_start[3] = 77;
        const int static_value = evaluate(state);
        const int alpha = static_value + c.alpha_from_value;
        search(state, alpha, alpha + 1, c.depth);
        EXPECT_EQ(state.ply_list_start[3], c.generated == -1 ? 77 : c.generated)
            << "alpha " << c.alpha_from_value << " from the static value";
    }
}

TEST(Search, PickerHandsOutTheHighestScoreFirstInListOrder) {
    struct Case {
        std::vector<int> scores;
        std::vector<int> picks;
    };
    // Runs of equal scores are taken in list order, also when a lower score lies between them.
    const Case cases[] = {
        {{5, 7, 7, TRIED_SCORE, -31999}, {1, 2, 0, 4}},
        {{0, 5, 0, 5, 0, -12}, {1, 3, 0, 2, 4, 5}},
        {{3, 0, 3, 0, 0, 3, 0, 0, 3}, {0, 2, 5, 8, 1, 3, 4, 6, 7}},
        {{2, 2, 2, 2, 5, 2, 2, 2, 2, 7}, {9, 4, 0, 1, 2, 3, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        GameState state = new_game_state();
        state.ply_list_start[0] = 0;
        state.ply_list_start[1] = static_cast<int>(c.scores.size());
        for (std::size_t k = 0; k < c.scores.size(); ++k) {
            state.move_list[k].score = static_cast<int16_t>(c.scores[k]);
        }
        MovePicker picker(state);
        std::vector<int> picks;
        for (int index; (index = picker.next_best_move()) != -1;) {
            picks.push_back(index);
        }
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(state.move_list[picks.back()].score, TRIED_SCORE);
    }
}

// The picker against its meaning: each time the first untried record with the highest score, on
// lists of every length at varied places in the move list, with few distinct scores (long runs
// of equals) and with many.
TEST(Search, PickerMatchesTheFirstHighestUntriedRecordOnRandomLists) {
    std::mt19937 random(13);
    GameState state = new_game_state();
    for (int trial = 0; trial < 3000; ++trial) {
        const int start = static_cast<int>(random() % 40);
        const int count = static_cast<int>(random() % 70);
        const int spread = trial % 3 == 0 ? 3 : trial % 3 == 1 ? 12 : 2000;
        state.ply = static_cast<int>(random() % 3);
        state.ply_list_start[state.ply] = start;
        state.ply_list_start[state.ply + 1] = start + count;
        for (int k = start; k < start + count; ++k) {
            const int draw = static_cast<int>(random() % (spread + 2));
            // Now and then a record the picker must never hand out, or the lowest it may.
            state.move_list[k].score =
                static_cast<int16_t>(draw == spread       ? TRIED_SCORE
                                     : draw == spread + 1 ? TRIED_SCORE + 1
                                                          : draw - spread / 2);
        }
        std::vector<int16_t> scores(count);
        for (int k = 0; k < count; ++k) {
            scores[k] = state.move_list[start + k].score;
        }

        MovePicker picker(state);
        for (;;) {
            const auto best = std::max_element(scores.begin(), scores.end());
            const int expected = best == scores.end() || *best == TRIED_SCORE
                                     ? -1
                                     : start + static_cast<int>(best - scores.begin());
            ASSERT_EQ(picker.next_best_move(), expected) << "trial " << trial;
            if (expected == -1) {
                break;
            }
            scores[expected - start] = TRIED_SCORE;
            ASSERT_EQ(state.move_list[expected].score, TRIED_SCORE);
        }
    }
}

TEST(Search, CutOffByTheFirstKillerMakesBothKillersTheSame) {
    GameState state = node_at_ply_one(testing::START_FEN, 5);
    const MovePair knight_out{27, 46};
    state.killer_moves[1].first = knight_out;
    state.killer_moves[1].second = MovePair{35, 55};
    EXPECT_GE(search(state, -32000, -31000, 2), -31000);
    EXPECT_EQ(state.killer_moves[1].first, knight_out);
    EXPECT_EQ(state.killer_moves[1].second, knight_out);
}

// Measures the root line each time one is stored.
class LineLengths : public RootSearchHooks {
  public:
    void first_move_searched(const EngineState& state, int, int) override { measure(state); }
    void new_best_line(const EngineState& state, int, int) override { measure(state); }
    int longest = 0;

  private:
    void measure(const EngineState& state) {
        int length = 0;
        while (state.best_line[0][length].from != 0) {
            ++length;
        }
        longest = std::max(longest, length);
    }
};

TEST(Search, RootLineOfDepthThreeHasAtMostThreeEntries) {
    GameState state = new_game_state();
    LineLengths lines;
    const RootSearchOutcome outcome = search_root(state, 3, lines);
    EXPECT_EQ(outcome.iterations_completed, 3);
    EXPECT_EQ(lines.longest, 3);
    EXPECT_EQ(state.ply, 0);
}

// What the root loop reports, iteration by iteration.
class RootEvents : public RootSearchHooks {
  public:
    struct Event {
        int iteration;
        std::string_view what;
        int value;
        MovePair line_start;  // the first entry of the root line, or of the list when finished
        bool operator==(const Event&) const = default;
        friend void PrintTo(const Event& e, std::ostream* out) {
            *out << e.iteration << " " << e.what << " " << e.value << " " << e.line_start.from
                 << "-" << e.line_start.to;
        }
    };
    void first_move_searched(const EngineState& state, int iteration, int value) override {
        events.push_back({iteration, "first", value, state.best_line[0][0]});
    }
    void new_best_line(const EngineState& state, int iteration, int value) override {
        events.push_back({iteration, "new best", value, state.best_line[0][0]});
    }
    void iteration_finished(const EngineState& state, int iteration, int root_alpha) override {
        const MoveRecord& front = state.move_list[0];
        events.push_back({iteration, "finished", root_alpha, MovePair{front.from, front.to}});
    }
    std::vector<Event> events;
};

// In the fifth iteration of this ending the second root move, e2-e3, beats the first move's 34
// on its null window (with 37) but its full re-search finds only 34: no better than the value it
// displaced. It must stay second, the first move's line stays the best, and the root value keeps
// the 37 of the null-window search, which decides the next iteration's window and the choice.
TEST(RootSearch, ALaterMoveWhoseReSearchFailsStaysBehindAndLeavesTheFirstValue) {
    GameState state = position_from_fen("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");
    RootEvents hooks;
    const RootSearchOutcome outcome = search_root(state, 5, hooks);
    const MovePair rook_takes{52, 56};  // b4xf4
    const MovePair pawn_step{35, 45};   // e2-e3
    std::vector<RootEvents::Event> fifth;
    for (const RootEvents::Event& e : hooks.events) {
        if (e.iteration == 5) {
            fifth.push_back(e);
        }
    }
    const std::vector<RootEvents::Event> expected = {{5, "first", 34, rook_takes},
                                                     {5, "finished", 37, rook_takes}};
    EXPECT_EQ(fifth, expected);
    EXPECT_EQ(outcome.displaced_value, 34);  // the second move's null window did fail high
    EXPECT_EQ(outcome.root_alpha, 37);
    EXPECT_EQ((MovePair{state.move_list[1].from, state.move_list[1].to}), pawn_step);
}

// Says stop at its tenth look within the root moves, and never between them.
class InterruptedWithinARootMove : public RootSearchHooks {
  public:
    explicit InterruptedWithinARootMove(const EngineState& state) : state_(state) {}
    bool interrupted() override {
        nodes_at_last_look = state_.node_count;
        return ++looks == 10;
    }
    int looks = 0;
    int64_t nodes_at_last_look = 0;

  private:
    const EngineState& state_;
};

// The interruption is looked at every few thousand nodes; once it says stop, no further node is
// searched, the position is the root's again and the root move being searched counts for nothing.
TEST(RootSearch, InterruptionWithinARootMoveEndsTheSearchAtOnce) {
    GameState state = new_game_state();
    const Board board = state.board;
    InterruptedWithinARootMove hooks(state);
    const RootSearchOutcome outcome = search_root(state, 8, hooks);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(hooks.looks, 10);
    EXPECT_EQ(state.node_count, hooks.nodes_at_last_look);
    EXPECT_LT(state.node_count, 11 * 4096);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(state.board, board);
    EXPECT_EQ(state.interruption, nullptr);
    ASSERT_GE(outcome.iterations_completed, 1);
    EXPECT_LT(outcome.iterations_completed, 8);
}

}  // namespace
}  // namespace torvex
