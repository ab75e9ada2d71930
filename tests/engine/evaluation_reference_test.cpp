// The fast evaluation against the plain one, term by term, at every node of short walks through
// the move tree: the benchmark positions, the built-in starts, Shufflix starts and positions at
// the stage limits. At each node the pawn values come once as the search meets them, once from
// a cache that surely holds them, and once worked out afresh.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "board/board_test_helpers.hpp"
#include "board/centre_values.hpp"
#include "board/fen.hpp"
#include "board/fen_writer.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/starting_positions.hpp"
#include "engine/bench.hpp"
#include "engine/evaluation.hpp"
#include "engine/reference_evaluation.hpp"

namespace torvex {
namespace {

using testing::reference_evaluation;
using testing::ReferenceEvaluation;

// What one evaluation reads from the last and leaves for the next.
struct CarriedOver {
    int in_check, pawn_count, white_attacking, black_attacking;
    bool operator==(const CarriedOver&) const = default;
};

CarriedOver carried_over(const GameState& state) {
    return {state.in_check, state.pawn_count, state.white_attacking, state.black_attacking};
}

void restore(GameState& state, const CarriedOver& values) {
    state.in_check = values.in_check;
    state.pawn_count = values.pawn_count;
    state.white_attacking = values.white_attacking;
    state.black_attacking = values.black_attacking;
}

std::string describe(const EvaluationTerms& t) {
    std::ostringstream out;
    out << "pawns " << t.pawns << ", minor pieces " << t.minor_pieces << ", rooks " << t.rooks
        << ", queens " << t.queens << ", kings " << t.kings;
    return out.str();
}

std::string describe(const CarriedOver& c) {
    std::ostringstream out;
    out << "in_check " << c.in_check << ", pawn_count " << c.pawn_count << ", attacking "
        << c.white_attacking << "/" << c.black_attacking;
    return out.str();
}

// What make keeps for the evaluation, against the same worked out from the touch counts and the
// board square by square.
std::string kept_inputs_fault(const GameState& state) {
    uint64_t touched = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (is_playing_square(square) && state.touch_count[square] > 0) {
            touched |= square_bit(square);
        }
    }
    if (state.touched_squares[state.ply] != touched) {
        return "touched squares " + std::to_string(state.touched_squares[state.ply]) +
               ", from the touch counts " + std::to_string(touched);
    }
    for (const int code : {KNIGHT, BISHOP, -KNIGHT, -BISHOP}) {
        int centre = 0;
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
            centre += state.board[square] == code ? CENTRE_TABLE[square] : 0;
        }
        const int kept = centre_sum_of(state.centre_sums[state.ply], code);
        if (kept != centre) {
            return "centre sum of code " + std::to_string(code) + " " + std::to_string(kept) +
                   ", from the board " + std::to_string(centre);
        }
    }
    return "";
}

class ReferenceWalk {
  public:
    explicit ReferenceWalk(GameState& state) : state_(state) {}

    // Compares every node down to depth plies below the current position; stops at the first
    // difference.
    void walk(int depth) {
        if (!fault_.empty()) {
            return;
        }
        const bool king_capture = compare_here();
        if (king_capture || depth == 0) {
            return;
        }
        generate_moves(state_, 1);
        const int first = state_.ply_list_start[state_.ply];
        const int end = state_.ply_list_start[state_.ply + 1];
        for (int k = first; k < end && fault_.empty(); ++k) {
            make_move(state_, k);
            walk(depth - 1);
            unmake_move(state_, k);
        }
    }

    const std::string& fault() const { return fault_; }
    long nodes() const { return nodes_; }

  private:
    // Returns whether the side to move can capture the enemy king, where the walk ends.
    bool compare_here() {
        ++nodes_;
        if (const std::string fault = kept_inputs_fault(state_); !fault.empty()) {
            report(carried_over(state_), fault, "the kept inputs to match");
            return true;
        }
        const ReferenceEvaluation expected = reference_evaluation(state_);
        const CarriedOver before = carried_over(state_);
        const CarriedOver after{expected.in_check, expected.pawn_count, expected.white_attacking,
                                expected.black_attacking};
        const int score = evaluate(state_);
        const CarriedOver left = carried_over(state_);
        if (score != expected.score || left != after) {
            report(before, "evaluate " + std::to_string(score) + ", " + describe(left),
                   "score " + std::to_string(expected.score) + ", " + describe(after) + ", " +
                       describe(expected.terms));
        }
        if (expected.king_capture || !fault_.empty()) {
            return true;
        }
        // As the walk met the pawns, then surely from the cache, then afresh.
        const char* sources[] = {"the cache", "the cache", "no cache"};
        PawnCache* caches[] = {cache_.get(), cache_.get(), nullptr};
        for (int c = 0; c < 3 && fault_.empty(); ++c) {
            restore(state_, before);
            const EvaluationTerms terms = evaluation_terms(state_, caches[c]);
            CarriedOver terms_left = carried_over(state_);
            terms_left.in_check = after.in_check;  // evaluate's own business
            if (!(terms == expected.terms) || terms_left != after) {
                report(before,
                       std::string("terms with ") + sources[c] + ": " + describe(terms) + ", " +
                           describe(terms_left),
                       describe(expected.terms) + ", " + describe(after));
            }
        }
        restore(state_, after);
        return false;
    }

    void report(const CarriedOver& before, const std::string& found, const std::string& expected) {
        fault_ = "at " + write_fen(state_) + " (ply " + std::to_string(state_.ply) + ", " +
                 describe(before) + " before)\n  fast:      " + found +
                 "\n  reference: " + expected;
    }

    GameState& state_;
    std::unique_ptr<PawnCache> cache_ = std::make_unique<PawnCache>();
    std::string fault_;
    long nodes_ = 0;
};

constexpr int WALK_DEPTH = 3;

void expect_walk_agrees(GameState& state, const std::string& name) {
    ReferenceWalk walk(state);
    walk.walk(WALK_DEPTH);
    EXPECT_EQ(walk.fault(), "") << name;
    EXPECT_GT(walk.nodes(), 0) << name;
}

std::unique_ptr<GameState> started(int position) {
    auto state = std::make_unique<GameState>();
    new_game(*state, position);
    return state;
}

std::unique_ptr<GameState> from_fen(const char* fen) {
    auto state = started(0);
    EXPECT_EQ(read_fen(*state, fen), "") << fen;
    return state;
}

TEST(EvaluationAgainstReference, BuiltInStarts) {
    for (int position = 0; position < STARTING_POSITION_COUNT; ++position) {
        auto state = started(position);
        expect_walk_agrees(*state, "start " + std::to_string(position));
    }
}

TEST(EvaluationAgainstReference, BenchPositions) {
    for (const char* fen : BENCH_FENS) {
        expect_walk_agrees(*from_fen(fen), fen);
    }
}

TEST(EvaluationAgainstReference, ShufflixStarts) {
    const std::array<bool, 8> patterns[] = {
        {true, true, true, true, true, true, true, true},
        {true, false, true, false, true, false, true, false},
        {false, false, true, true, true, false, false, true},
        {false, true, false, false, false, true, true, false},
    };
    for (const auto& advanced : patterns) {
        auto state = started(0);
        place_shufflix_pawns(*state, advanced);
        expect_walk_agrees(*state, write_fen(*state));
    }
}

// Both sides one step short of the development at which their pawns' start values change, with
// pawns on the squares where that counts (d6 and e5 for black): the walk meets the same pawns
// with either side's stage changed alone, by castling.
TEST(EvaluationAgainstReference, DevelopmentAtItsLimits) {
    auto state = started(0);
    for (const char* move :
         {"e2e3", "e7e5", "g1f3", "d7d6", "b1c3", "g8f6", "f1e2", "b8c6", "a2a3", "f8e7"}) {
        testing::play(*state, move);
        rebase_root(*state);
    }
    expect_walk_agrees(*state, write_fen(*state));
}

// Material at the limits between the stages, both attacking flags at work, and the endings in
// which passed pawns, opposition and the draw rules decide.
TEST(EvaluationAgainstReference, StageLimitsAndEndings) {
    const char* fens[] = {
        // White's knights and black's bishops off: T = 5090, the last value without development
        // terms.
        "rn1qk1nr/pppp1ppp/4p3/8/3P4/4P3/PPP2PPP/R1BQKB1R w KQkq - 0 1",
        // Four rooks and two bishops: T = 2650, between the pawn tables and the endgame.
        "r1b1k2r/pp3ppp/2p5/3p4/3P4/2P5/PP3PPP/R1B1K2R b KQkq - 0 1",
        // Rooks and queens in the endgame set the attacking flags in scan order.
        "3r4/1k3p2/p7/1p1Q4/1P6/P4q2/5PK1/3R4 w - - 0 1",
        "8/5k2/2P5/1p6/1P2K3/8/3r4/8 b - - 0 1",
        "8/8/1p2k3/1P6/4K3/8/8/2B5 w - - 0 1",
        "4k3/8/8/3p4/8/8/4P3/1N2K3 w - - 0 1",
        // Promotions to every piece for both sides, with and without a capture, among knights.
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1",
    };
    for (const char* fen : fens) {
        expect_walk_agrees(*from_fen(fen), fen);
    }
}

}  // namespace
}  // namespace torvex
