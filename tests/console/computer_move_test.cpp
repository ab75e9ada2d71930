#include "console/computer_move.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "engine/root_search.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::position_from_fen;
using testing::ScriptedConsole;

// Keeps the records of the moves played, in order.
class RecordedMoves : public MoveRecorder {
  public:
    void record_move(GameState& state, int index) override {
        moves.push_back(state.move_list[index]);
    }
    std::vector<MoveRecord> moves;
};

// The text as it stands on a row from the given column on.
std::string at_column(int column, const std::string& text) {
    return std::string(column - 1, ' ') + text;
}

// Columns 1 to 46 of a row, left of the thinking display and the clocks, without trailing blanks.
std::string left_half(const ScriptedConsole& console, int row) {
    std::string text = console.row(row).substr(0, 46);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A clock reading that makes the choice after the search draw r = 1 (or, with first = false, any
// other r) out of range, the generator being seeded from the clock just before the draw.
double time_for_choice(int range, bool first) {
    for (double t = 36000.0;; t += 1.0) {
        ScriptedConsole probe;
        probe.set_time(t);
        probe.console().randomize();
        const bool drew_first = static_cast<int>(range * probe.console().random() + 1) == 1;
        if (drew_first == first) {
            return t;
        }
    }
}

struct Played {
    ScriptedConsole console;
    RecordedMoves recorder;
};

// Runs the computer's move with the clock standing at `time`.
void play_at(GameState& state, Played& played, double time = 36000.0) {
    played.console.set_time(time);
    computer_move(state, played.console.console(), played.recorder);
}

// The best move of the same search, run without display on a copy.
MoveRecord best_move_of(const GameState& state) {
    GameState copy = state;
    RootSearchHooks no_hooks;
    search_root(copy, copy.search_depth, no_hooks);
    return copy.move_list[0];
}

TEST(ComputerMove, ShowsItsThinkingAndPlaysTheBestMove) {
    GameState state = new_game_state();
    state.search_depth = 2;
    Played played;
    play_at(state, played, time_for_choice(5, false));
    const ScriptedConsole& c = played.console;

    EXPECT_EQ(c.row(1), at_column(47, " 1 d2-d4"));
    EXPECT_EQ(c.row(2), at_column(47, " 2 a7-a6  Pd2-d4"));
    EXPECT_EQ(c.row(3), "");
    EXPECT_EQ(c.row(15), at_column(47, " Best Move: Pd2-d4"));
    EXPECT_EQ(c.row(16), at_column(47, " Value =  85"));
    // Under a second counts as one for the report; the speed is then the node count.
    EXPECT_EQ(c.row(18), at_column(47, " Time = 1 Sec."));
    EXPECT_EQ(c.row(19), at_column(47, " Positions/Sec. = " + std::to_string(state.node_count)));
    EXPECT_EQ(c.row(21).substr(0, 46), " REPLY MOVE: Pd2-d4" + std::string(27, ' '));
    EXPECT_EQ(c.row(21).substr(46), " White Total Time:  0 : 0");
    EXPECT_EQ(c.row(22), at_column(47, " Black Total Time:  0 : 0"));

    ASSERT_EQ(played.recorder.moves.size(), 1u);
    EXPECT_EQ(played.recorder.moves[0].from, 34);
    EXPECT_EQ(played.recorder.moves[0].to, 54);
    EXPECT_EQ(state.side_to_move, BLACK);
    EXPECT_EQ(state.white_time_total, 0);
    EXPECT_EQ(state.clock_start_mark, state.clock_stop_mark);
    EXPECT_EQ(c.tones(), (std::vector<testing::RecordedTone>{{200, 1.0}}));
    EXPECT_EQ(c.beeps(), 0);
}

TEST(ComputerMove, DepthZeroStillSearchesOneIteration) {
    GameState state = new_game_state();
    state.search_depth = 0;
    Played played;
    play_at(state, played);
    EXPECT_EQ(played.recorder.moves.size(), 1u);
    EXPECT_EQ(played.console.row(1), at_column(47, " 1 d2-d4 Pd2-d4"));
    EXPECT_FALSE(state.game_finished);
}

TEST(ComputerMove, ClocksChargeEachSideAndCountAcrossMidnight) {
    GameState state = new_game_state();
    state.search_depth = 1;
    state.clock_start_mark = 86390;  // the opponent began to think ten seconds before midnight
    Played played;
    play_at(state, played, 5.0);
    EXPECT_EQ(state.black_time_total, 15);
    EXPECT_EQ(state.white_time_total, 0);
    EXPECT_EQ(played.console.row(22), at_column(47, " Black Total Time:  0 : 15"));

    state.black_time_total = 125;
    Played next;
    play_at(state, next, 5.0);
    EXPECT_EQ(next.console.row(22), at_column(47, " Black Total Time:  2 : 5"));
}

TEST(ComputerMove, SpeedReportHasRoomForMoreThanTwoBillionNodes) {
    static_assert(std::numeric_limits<decltype(GameState::node_count)>::max() >
                  std::numeric_limits<int32_t>::max());
}

TEST(ComputerMove, KeyPressInterruptsBetweenRootMovesAndPlaysNothing) {
    GameState state = new_game_state();
    state.search_depth = 3;
    const GameState before = state;
    Played played;
    played.console.add_key("x", 30);
    play_at(state, played);
    // On a row of its own, whichever column the thinking display left the cursor in.
    EXPECT_EQ(played.console.row(20), " Computation interrupted!");
    EXPECT_EQ(left_half(played.console, 21), "");
    EXPECT_TRUE(played.recorder.moves.empty());
    EXPECT_EQ(state.board, before.board);
    EXPECT_EQ(state.side_to_move, WHITE);
    EXPECT_EQ(state.ply, 0);
    EXPECT_EQ(played.console.console().poll_key(), "");

    Played again;
    play_at(state, again);
    EXPECT_EQ(again.recorder.moves.size(), 1u);
}

// Five iterations of the start's 20 root moves look at the keyboard 100 times between root moves:
// a key that comes at the 101st look can only be seen within a root move, and still stops it.
TEST(ComputerMove, KeyPressWithinARootMoveInterruptsAndPlaysNothing) {
    for (const bool brief : {false, true}) {
        GameState state = new_game_state();
        state.search_depth = 5;
        Played played;
        played.console.console().set_brief(brief);
        played.console.add_key("x", 100);
        play_at(state, played);
        EXPECT_NE(played.console.transcript().find(" Computation interrupted!\n"),
                  std::string::npos)
            << brief;
        EXPECT_TRUE(played.recorder.moves.empty()) << brief;
        EXPECT_EQ(state.ply, 0) << brief;
    }
}

TEST(ComputerMove, KingThatCanBeTakenEndsTheMoveAtOnce) {
    GameState state = position_from_fen("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1");
    Played played;
    play_at(state, played);
    // Above the prompt's row, where nothing covers it.
    EXPECT_EQ(left_half(played.console, 22), " Checkmate!");
    EXPECT_EQ(played.console.row(23), "");
    EXPECT_EQ(played.console.beeps(), 3);
    EXPECT_TRUE(played.console.tones().empty());
    EXPECT_TRUE(played.recorder.moves.empty());
    EXPECT_FALSE(state.game_finished);
    EXPECT_EQ(state.node_count, 0);
}

// The sweep: 113 tones in steps of 5 hertz, each f / 1000 ticks long.
void expect_sweep(std::vector<testing::RecordedTone> tones, int first, int last) {
    ASSERT_EQ(tones.size(), 113u);
    EXPECT_EQ(tones.front(), (testing::RecordedTone{first, first / 1000.0}));
    EXPECT_EQ(tones.back(), (testing::RecordedTone{last, last / 1000.0}));
    EXPECT_EQ(tones[1].frequency - tones[0].frequency, first < last ? 5 : -5);
}

TEST(ComputerMove, CheckmatedComputerCongratulatesWithARisingSweep) {
    GameState state = position_from_fen("R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1");
    state.search_depth = 2;
    Played played;
    play_at(state, played);
    EXPECT_EQ(left_half(played.console, 22), " Congratulations: Torvex is checkmated!");
    EXPECT_EQ(played.console.row(23), "");
    expect_sweep(played.console.tones(), 440, 1000);
    EXPECT_TRUE(state.game_finished);
    EXPECT_TRUE(played.recorder.moves.empty());

    GameState beeping = position_from_fen("R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1");
    beeping.beep_on = true;
    Played quiet;
    play_at(beeping, quiet);
    EXPECT_EQ(quiet.console.beeps(), 3);
    EXPECT_TRUE(quiet.console.tones().empty());
}

TEST(ComputerMove, StalemateIsAnnouncedOnRow24) {
    // The second position has no pseudo-legal move at all: nine iterations of an empty root list
    // must still end as a stalemate.
    for (const char* fen :
         {"k7/8/1Q6/8/8/8/8/4K3 b - - 0 1",
          "RRRRRRRR/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/PPPPPPPP/KRRRRRNk w - - 0 1"}) {
        GameState state = position_from_fen(fen);
        state.search_depth = 9;
        Played played;
        play_at(state, played);
        EXPECT_EQ(played.console.row(24), " Stalemate!") << fen;
        EXPECT_EQ(played.console.row(23), "") << fen;
        EXPECT_EQ(played.console.beeps(), 1) << fen;
        EXPECT_TRUE(state.game_finished) << fen;
        EXPECT_TRUE(played.recorder.moves.empty()) << fen;
    }
}

TEST(ComputerMove, MatingMoveIsPlayedWithAFallingSweep) {
    GameState state = position_from_fen("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1");
    state.search_depth = 2;
    Played played;
    play_at(state, played, time_for_choice(5, true));
    EXPECT_EQ(played.console.row(21).substr(0, 21), " REPLY MOVE: Ra1-a8  ");
    EXPECT_EQ(played.console.row(20), " Checkmate!");
    // The tone that follows every move comes first.
    std::vector<testing::RecordedTone> tones = played.console.tones();
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(tones.front(), (testing::RecordedTone{200, 1.0}));
    tones.erase(tones.begin());
    expect_sweep(tones, 1000, 440);
    EXPECT_TRUE(state.game_finished);
    EXPECT_EQ(state.mate_announced, 0);
}

TEST(ComputerMove, ForcedMatesAreAnnouncedInMoves) {
    struct Case {
        const char* fen;
        int depth;
        const char* announcement;
    };
    for (const Case& c :
         {Case{"7k/8/8/6K1/8/8/8/R7 w - - 0 1", 3, " I checkmate in  1 moves"},
          Case{"7k/8/6K1/8/8/8/8/1R6 b - - 0 1", 2, " I'm checkmate in  1  moves"}}) {
        GameState state = position_from_fen(c.fen);
        state.search_depth = c.depth;
        Played played;
        play_at(state, played);
        EXPECT_EQ(played.console.row(20), c.announcement) << c.fen;
        EXPECT_EQ(state.mate_announced, 1) << c.fen;
        EXPECT_FALSE(state.game_finished) << c.fen;
        EXPECT_EQ(played.console.beeps(), 1) << c.fen;
        EXPECT_EQ(played.recorder.moves.size(), 1u) << c.fen;
    }
}

TEST(ComputerMove, SecondMoveIsSometimesPlayedInstead) {
    GameState state = new_game_state();
    state.search_depth = 2;
    GameState searched = state;
    RootSearchHooks no_hooks;
    search_root(searched, 2, no_hooks);
    Played played;
    play_at(state, played, time_for_choice(5, true));
    ASSERT_EQ(played.recorder.moves.size(), 1u);
    EXPECT_EQ(played.recorder.moves[0], searched.move_list[1]);
    EXPECT_EQ(played.console.row(21).substr(0, 21), " REPLY MOVE: Pc2-c4  ");
}

TEST(ComputerMove, SecondMoveThatLeavesTheKingAttackedIsTakenBack) {
    // Ka1-b2 stays best; the second root record, Ka1-a2, walks into the knight.
    GameState state = position_from_fen("4k3/8/8/8/8/8/8/K1n5 w - - 0 1");
    state.search_depth = 2;
    const GameState before = state;
    Played played;
    play_at(state, played, time_for_choice(5, true));
    // The move taken back is never written, so the text read in order names only the move played.
    EXPECT_NE(played.console.transcript().find(" REPLY MOVE: Ka1-b2  "), std::string::npos);
    EXPECT_EQ(played.console.transcript().find("Ka1-a2"), std::string::npos);
    EXPECT_EQ(played.console.row(21).substr(0, 21), " REPLY MOVE: Ka1-b2  ");
    ASSERT_EQ(played.recorder.moves.size(), 1u);
    EXPECT_EQ(played.recorder.moves[0].to, 32);
    EXPECT_EQ(state.board[31], EMPTY);
    EXPECT_EQ(state.board[32], KING);
    EXPECT_EQ(state.touch_count[31], before.touch_count[31]);
}

TEST(ComputerMove, SecondMoveIsNeverTriedWhenItCannotBeSafe) {
    struct Case {
        const char* fen;
        int mate_announced;
        const char* why;
    };
    for (const Case& c : {Case{"4k3/8/8/8/8/8/8/K3r3 w - - 0 1", 0, "in check"},
                          Case{"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", 0, "best move captures"},
                          Case{testing::START_FEN, 1, "mate announced"},
                          Case{"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 0, "mate found"}}) {
        GameState state = position_from_fen(c.fen);
        state.search_depth = 2;
        state.mate_announced = c.mate_announced;
        const MoveRecord best = best_move_of(state);
        Played played;
        play_at(state, played, time_for_choice(5, true));
        ASSERT_EQ(played.recorder.moves.size(), 1u) << c.why;
        EXPECT_EQ(played.recorder.moves[0], best) << c.why;
    }
}

// What is said at each end of the computer's turn, and what is heard: without a device that plays
// tones every tone rings the bell, so a sweep must be three beeps there.
TEST(ComputerMove, SaysTheReplyAndTheAnnouncementsAndSweepsWithBellsWithoutATonePlayer) {
    const struct {
        const char* fen;
        int depth;
        std::vector<std::string> spoken;
        int beeps;
        std::size_t tones;
    } cases[] = {
        {"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", 1, {" Checkmate!"}, 3, 0},
        {"R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1", 2, {" Congratulations: Torvex is checkmated!"}, 3, 0},
        {"k7/8/1Q6/8/8/8/8/4K3 b - - 0 1", 1, {" Stalemate!"}, 1, 0},
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 2, {"rook a1 to a8, checkmate", " Checkmate!"}, 3, 1},
        {"7k/8/8/6K1/8/8/8/R7 w - - 0 1", 3, {"king g5 to g6", "I checkmate in 1 move"}, 1, 1},
        {"7k/8/6K1/8/8/8/8/R7 b - - 0 1",
         3,
         {"king h8 to g8", "I will be checkmated in 1 move"},
         1,
         1},
    };
    for (const auto& c : cases) {
        GameState state = position_from_fen(c.fen);
        state.search_depth = c.depth;
        Played played;
        played.console.remove_tone_device();
        play_at(state, played, time_for_choice(5, true));
        EXPECT_EQ(played.console.spoken(), c.spoken) << c.fen;
        EXPECT_EQ(played.console.beeps(), c.beeps) << c.fen;
        EXPECT_EQ(played.console.tones().size(), c.tones) << c.fen;
    }
}

// A brief console, read line by line, gets the reply, a check it gives, and the announcements,
// and nothing of the thinking, the clocks or the time report.
TEST(ComputerMove, BriefConsoleShowsOnlyTheReplyAndTheAnnouncements) {
    struct Case {
        const char* fen;
        int depth;
        const char* transcript;
    };
    for (const Case& c : {
             Case{testing::START_FEN, 2, " REPLY MOVE: Pc2-c4  \n pawn c2 to c4\n"},
             Case{"3qk3/8/8/8/8/8/8/3RK3 w - - 0 1", 2,
                  " REPLY MOVE: Rd1xd8  \n rook d1 takes queen d8, check\n Check!\n"},
             Case{"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 2,
                  " REPLY MOVE: Ra1-a8  \n rook a1 to a8, checkmate\n Checkmate!\n"},
             Case{"7k/8/8/6K1/8/8/8/R7 w - - 0 1", 3,
                  " REPLY MOVE: Kg5-g6  \n king g5 to g6\n I checkmate in 1 move\n"},
             Case{"R5k1/5ppp/8/8/8/8/8/4K3 b - - 0 1", 2,
                  " Congratulations: Torvex is checkmated!\n"},
             Case{"k7/8/1Q6/8/8/8/8/4K3 b - - 0 1", 2, " Stalemate!\n"},
             Case{"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", 2, " Checkmate!\n"},
         }) {
        GameState state = position_from_fen(c.fen);
        state.search_depth = c.depth;
        Played played;
        played.console.console().set_brief(true);
        play_at(state, played, time_for_choice(5, false));
        EXPECT_EQ(played.console.transcript(), c.transcript) << c.fen;
    }

    // The full text keeps the reply line alone, as it always was, and tells the check on the
    // announcements' row.
    GameState checking = position_from_fen("3qk3/8/8/8/8/8/8/3RK3 w - - 0 1");
    checking.search_depth = 2;
    Played full;
    play_at(checking, full, time_for_choice(5, false));
    EXPECT_EQ(full.console.row(21).substr(0, 19), " REPLY MOVE: Rd1xd8");
    EXPECT_EQ(full.console.row(20), " Check!");
    EXPECT_EQ(full.console.transcript().find("takes"), std::string::npos);

    // A mate announced after a check follows it on the same row.
    GameState mating = position_from_fen("8/4k3/R7/8/8/8/8/1R4K1 w - - 0 1");
    mating.search_depth = 4;
    Played announced;
    play_at(mating, announced, time_for_choice(5, false));
    EXPECT_EQ(announced.console.row(21).substr(0, 19), " REPLY MOVE: Rb1-b7");
    EXPECT_EQ(announced.console.row(20), " Check! I checkmate in  1 moves");

    GameState state = new_game_state();
    state.search_depth = 3;
    Played interrupted;
    interrupted.console.console().set_brief(true);
    interrupted.console.add_key("x", 5);
    play_at(state, interrupted);
    EXPECT_EQ(interrupted.console.transcript(), " Computation interrupted!\n");
}

}  // namespace
}  // namespace torvex
