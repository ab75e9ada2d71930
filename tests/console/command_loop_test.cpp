#include "console/command_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "board/starting_positions.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::position_from_fen;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

const std::array<std::string, 14> HELP{
    " EN: end session       SD: set search depth",
    " HP: help              NG: new game",
    " DB: display board     IP: input position",
    " CM: computer moves    PR: toggle print moves (lpt)",
    " TB: take back         PF: toggle print moves (file)",
    " MM: toggle play mode  PM: possible moves",
    " EV: evaluation        RN: Shufflix randomize",
    " CC: auto play         FB: flip board",
    " BP: toggle beep       BM: toggle blind mode",
    " BT: toggle board type",
    " O1: Ruy Lopez         O2: Queen's Gambit",
    " O3: French defence    O4: English opening",
    " O5: Dutch defence     O6: Sicilian defence",
    " /: ask a question     /?: list the questions",
};

const std::string FAREWELL = ">>>>>>>>>>>>> Torvex v1.76 by Ostrand <<<<<<<<<<<<<";
const std::string SMALL_RANK_8 = " 8   .R .N .B .Q .K .B .N .R";
// The prompt is written with a blank after the colon, but screen rows are compared without
// trailing blanks.
const std::string PROMPT = " Your Input:";

// Rows 1..25 (trailing blanks removed) as the screen stood at one prompt; index 0 unused.
using Snapshot = std::array<std::string, 26>;

// Keeps the screen as it stood at every prompt, since each command's output is only seen there.
class PromptScreens : public ScriptedConsole {
  public:
    // The copy is taken before the line is fetched, so it shows the screen at the moment of
    // asking. The request that finds no more input is recorded too: n lines, all of them read,
    // give n + 1 copies. Questions asked inside a command, such as the new search depth, count as
    // prompts like the main one.
    std::optional<std::string> read_line(const Screen& screen) override {
        Snapshot rows;
        for (int row = 1; row <= Screen::ROWS; ++row) {
            // The loop variable hides the member function of the same name, so the call needs
            // this->.
            rows[row] = this->row(row);
        }
        shots.push_back(rows);
        return ScriptedConsole::read_line(screen);
    }
    std::vector<Snapshot> shots;
};

class CommandLoopTest : public ::testing::Test {
  protected:
    // Queues all the lines first and then runs the loop once until the input or the game session
    // ends. Whatever a test wants different in state or on the console has to be set before this
    // call.
    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            scripted.add_line(line);
        }
        command_loop(state, scripted.console(), record);
    }
    // The screen at the prompt after the n-th input line (0: the first prompt).
    const Snapshot& after(std::size_t n) const { return scripted.shots.at(n); }

    TemporaryDirectory directory;
    // Must be declared before record, which is built from this console; members are initialized in
    // the order of their declaration.
    PromptScreens scripted;
    GameRecord record{scripted.console()};
    GameState state = new_game_state();
};

TEST(CommandLoopStartTest, StartScreenShowsOnlyTheHelpAndTheUnendedInputEndsTheProgram) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "N\r\nY\r\nN\r\n5\r\n");  // board shown
    PromptScreens scripted;
    run_console_game(scripted.console(), "");
    ASSERT_EQ(scripted.shots.size(), 1u);
    const Snapshot& start = scripted.shots[0];
    for (int row = 1; row <= 14; ++row) {
        EXPECT_EQ(start[row], HELP[row - 1]) << "row " << row;
    }
    for (int row = 15; row <= 22; ++row) {
        EXPECT_EQ(start[row], "") << "row " << row;
    }
    EXPECT_EQ(start[23], PROMPT);
    EXPECT_EQ(scripted.prompts(), std::vector<std::string>{" Your Input: "});
    // The input ended at the prompt: the farewell, as after EN.
    EXPECT_EQ(scripted.row(1), FAREWELL);
    EXPECT_EQ(scripted.row(2).rfind("Latest update at ", 0), 0u);
    EXPECT_EQ(scripted.slept(), 2);
}

TEST_F(CommandLoopTest, EmptyLineAndHpInEitherCaseShowTheHelp) {
    run({"", "hp", "HP"});
    for (std::size_t n = 1; n <= 3; ++n) {
        for (int row = 1; row <= 13; ++row) {
            EXPECT_EQ(after(n)[row], HELP[row - 1]) << n;
        }
        EXPECT_EQ(after(n)[23], PROMPT);
    }
}

TEST_F(CommandLoopTest, UnknownLinesAreRefusedAsMoves) {
    // Near misses of several kinds: a number past the six openings, a well-formed but illegal
    // move, a command with a blank inside or a letter added, and a move written with a dash.
    run({"o7", "xx", "e2e5", "N G", "NGX", "e2-e4"});
    for (std::size_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(after(n)[1], " Illegal move or unknown Command") << n;
        EXPECT_EQ(after(n)[23], PROMPT) << n;
    }
    EXPECT_EQ(state.board, STARTING_BOARDS[0]);
    EXPECT_EQ(state.side_to_move, WHITE);
}

// The second answer reports the state toggled back.
TEST_F(CommandLoopTest, ToggleCommandsReportTheNewState) {
    struct Toggle {
        const char* line;
        const char* first;
        const char* second;
    };
    const Toggle toggles[] = {
        {"BT", "Small board on", "Big board on"},
        {"BP", "Beep on", "Beep off"},
        {"PR", " Printing on", " Printing off"},
        {"MM", " Player-Player on", " Player-Player off"},
        {"PF", " Print to file on", " Print to file off"},
    };
    std::vector<std::string> lines;
    for (const Toggle& toggle : toggles) {
        lines.push_back(toggle.line);
        lines.push_back(toggle.line);
    }
    run(lines);
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
        EXPECT_EQ(after(2 * i + 1)[1], toggles[i].first);
        EXPECT_EQ(after(2 * i + 2)[1], toggles[i].second);
        EXPECT_EQ(after(2 * i + 1)[2], "") << "blind mode draws no board";
    }
    EXPECT_FALSE(state.small_board);
    EXPECT_FALSE(state.beep_on);
    EXPECT_FALSE(state.print_to_printer);
    EXPECT_FALSE(state.player_vs_player);
    EXPECT_FALSE(state.print_to_file);
    // Switching file output on and off again with no move between leaves just one line end in the
    // file.
    EXPECT_EQ(directory.read_file("GAME.TXT"), "\r\n");
}

TEST_F(CommandLoopTest, ToggleWithTheBoardShownDrawsBelowTheMessage) {
    state.show_board = true;
    run({"BT", "BP"});
    EXPECT_EQ(after(1)[1], "Small board on");
    EXPECT_EQ(after(1)[2], SMALL_RANK_8);
    EXPECT_EQ(after(2)[1], "Beep on");
    EXPECT_EQ(after(2)[2], SMALL_RANK_8);
}

// A notice of an output switched off must outlive the drawing or clearing that follows it.
TEST_F(CommandLoopTest, OutputSwitchedOffIsNoticedJustAboveThePrompt) {
    // A directory that already bears the name of the game file makes opening that file fail.
    std::filesystem::create_directory(GAME_FILE_NAME);
    state.show_board = true;
    state.small_board = true;
    state.print_to_printer = true;
    scripted.break_printer();
    // The two failures come at different times: the file fails when PF tries to open it, the
    // printer when the move is printed.
    run({"PF", "E2E4"});
    EXPECT_EQ(after(1)[1], " Print to file on");
    EXPECT_EQ(after(1)[2], SMALL_RANK_8);
    EXPECT_EQ(after(1)[22], " Cannot open GAME.TXT: file output off");
    EXPECT_EQ(after(1)[23], PROMPT);
    // The notice is 36 characters long. The cut drops the right part of the row, where the
    // computer's reply has put Black's clock.
    EXPECT_EQ(after(2)[22].substr(0, 36), " Printer not available: printing off");
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(state.print_to_printer);
}

TEST_F(CommandLoopTest, BlindModeTwiceShowsThenHidesTheBoard) {
    run({"bm", "bm"});
    EXPECT_EQ(after(1)[1], " Blind mode off");
    EXPECT_EQ(after(1)[19], "      a    b    c    d    e    f    g    h");
    EXPECT_EQ(after(1)[23], PROMPT);
    EXPECT_EQ(after(2)[1], " Blind mode on");
    EXPECT_EQ(after(2)[2], "");
    EXPECT_EQ(after(2)[19], "");
    EXPECT_EQ(after(2)[23], PROMPT);
    EXPECT_FALSE(state.show_board);
}

TEST_F(CommandLoopTest, NewGameWhileMovesArePrintedSwitchesPrintingOff) {
    // The first NG finds an output on and says that it was switched off. The second starts from a
    // game without printing and so gives the plain message, which shows that the switch was really
    // cleared.
    for (const char* printing : {"PR", "PF"}) {
        PromptScreens console_for_case;
        GameRecord record_for_case(console_for_case.console());
        GameState game = new_game_state();
        console_for_case.add_line(printing);
        console_for_case.add_line("NG");
        console_for_case.add_line("NG");
        command_loop(game, console_for_case.console(), record_for_case);
        EXPECT_EQ(console_for_case.shots.at(2)[1], " New Game (print off)") << printing;
        EXPECT_EQ(console_for_case.shots.at(3)[1], " New Game") << printing;
        EXPECT_FALSE(game.print_to_file);
        EXPECT_FALSE(game.print_to_printer);
        EXPECT_FALSE(console_for_case.console().file_open(GAME_FILE_CHANNEL));
    }
}

TEST_F(CommandLoopTest, OpeningsAreDrawnEvenInBlindModeUnderTheirNames) {
    state.small_board = true;
    run({"o1", "O2", "O3", "O4", "O5", "O6"});
    const char* names[] = {" Ruy Lopez",       " Queen's Gambit Orthodox", " French defence",
                           " English opening", " Dutch defence",           " Sicilian defence"};
    for (std::size_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(after(n)[1], names[n - 1]);
        EXPECT_EQ(after(n)[23], PROMPT);
    }
    // With the small board, rank 8 stands on row 2 and rank 1 on row 9. White has castled in this
    // opening, with the rook on f1 and the king on g1.
    EXPECT_EQ(after(1)[2], " 8   .R .. .B .Q .K .. .. .R");
    EXPECT_EQ(after(1)[9], " 1   *R *N *B *Q .. *R *K ..");
    // Opening n is board n of the table, since index 0 holds the normal start; the last line typed
    // was O6.
    EXPECT_EQ(state.board, STARTING_BOARDS[6]);
    EXPECT_EQ(state.side_to_move, WHITE);
}

TEST_F(CommandLoopTest, SearchDepthAnswers) {
    struct Answer {
        const char* text;
        int depth;             // 0: refused, the depth stays 5
        const char* strength;  // the line after the answer to a depth taken
    };
    const Answer answers[] = {{"7", 7, " depth 7, about 1830"},
                              {"0", 0, ""},
                              {"10", 0, ""},
                              {"-3", 0, ""},
                              {"abc", 0, ""},
                              {"4.5", 4, " depth 4, about 1550"},
                              {"5.5", 6, " depth 6, about 1770"},
                              {"3x", 3, " depth 3, about 1400"}};
    for (const bool show_board : {false, true}) {
        for (const Answer& answer : answers) {
            PromptScreens console_for_case;
            GameRecord record_for_case(console_for_case.console());
            GameState game = new_game_state();
            game.show_board = show_board;
            game.small_board = true;
            console_for_case.add_line("SD");
            console_for_case.add_line(answer.text);
            command_loop(game, console_for_case.console(), record_for_case);
            const int depth = answer.depth == 0 ? 5 : answer.depth;
            EXPECT_EQ(game.search_depth, depth) << answer.text;
            ASSERT_EQ(console_for_case.shots.size(), 3u) << answer.text;
            const Snapshot& dialogue = console_for_case.shots[1];
            EXPECT_EQ(dialogue[1], " Computing depth is 5");
            EXPECT_EQ(dialogue[2], " New computing depth:");
            const Snapshot& result = console_for_case.shots[2];
            if (show_board) {
                EXPECT_EQ(result[1], "New depth is  " + std::to_string(depth)) << answer.text;
                EXPECT_EQ(result[2], SMALL_RANK_8) << answer.text;
            } else {
                EXPECT_EQ(result[2], " New computing depth: " + std::string(answer.text));
                EXPECT_EQ(result[3], answer.depth == 0 ? " Invalid computing depth"
                                                       : std::string(answer.strength))
                    << answer.text;
            }
        }
    }
}

// Black is mated, so the computer has nothing to play and the game is over after one pass.
TEST_F(CommandLoopTest, ComputerComputerPauseAnswers) {
    const struct {
        const char* answer;
        double pause;
    } answers[] = {{"0", 1}, {"10", 1}, {"", 1}, {"1", 1}, {"9", 9}, {"4", 4}};
    // Answers outside 1 to 9, and an empty one, fall back to a pause of 1 second.
    for (const auto& c : answers) {
        PromptScreens console_for_case;
        GameRecord record_for_case(console_for_case.console());
        GameState game = position_from_fen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
        console_for_case.add_line("cc");
        console_for_case.add_line(c.answer);
        command_loop(game, console_for_case.console(), record_for_case);
        EXPECT_EQ(game.pause_seconds, static_cast<int>(c.pause)) << c.answer;
        // The single pass waits once, so the answer "9" gives 9 + 2 = 11 seconds in all.
        EXPECT_EQ(console_for_case.slept(), c.pause + 2) << c.answer;  // the farewell waits 2
        const Snapshot& dialogue = console_for_case.shots.at(1);
        EXPECT_EQ(dialogue[1], " Computer - Computer  (key stroke interrupts)");
        EXPECT_EQ(dialogue[2], " Pause time between moves (1-9, 1 is default):");
        EXPECT_TRUE(game.game_finished);
    }
}

TEST_F(CommandLoopTest, KeyWaitingAfterThePauseInterruptsComputerComputerPlay) {
    state = position_from_fen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    scripted.add_key("x");
    run({"CC", "1"});
    EXPECT_NE(scripted.transcript().find(" Computation interrupted!\n"), std::string::npos);
}

// Black mates at once with Rb1 unless the key stops the first search: the play then ends there,
// with the message said once, and the same position is not searched again.
TEST_F(CommandLoopTest, KeyDuringTheSearchEndsComputerComputerPlay) {
    state = position_from_fen("6k1/1r6/8/8/8/8/P4PPP/6K1 b - - 0 1");
    scripted.add_key("x");
    run({"CC", "1"});
    EXPECT_EQ(state.half_move_count, 0);
    EXPECT_FALSE(state.game_finished);
    const std::string& transcript = scripted.transcript();
    const std::size_t message = transcript.find(" Computation interrupted!");
    ASSERT_NE(message, std::string::npos);
    // Searching on from just behind the first hit must find nothing, which proves that the message
    // appears once.
    EXPECT_EQ(transcript.find(" Computation interrupted!", message + 1), std::string::npos);
    // Had the pause of 1 second been taken, the sum would be 3.
    EXPECT_EQ(scripted.slept(), 2);  // no pause, only the farewell's
}

// A brief console is read line by line: computer-computer play draws the board only when blind
// mode is off.
TEST_F(CommandLoopTest, BriefComputerComputerPlayDrawsTheBoardOnlyWhenItIsShown) {
    // These gaps between the letters belong to the big drawing, which is the one in use here, so
    // finding them in the transcript means that a board was drawn.
    const std::string file_letters = "a    b    c    d    e    f    g    h";
    for (const bool show_board : {false, true}) {
        PromptScreens console_for_case;
        console_for_case.console().set_brief(true);
        GameRecord record_for_case(console_for_case.console());
        GameState game = position_from_fen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
        game.show_board = show_board;
        console_for_case.add_line("CC");
        console_for_case.add_line("1");
        command_loop(game, console_for_case.console(), record_for_case);
        const std::string& transcript = console_for_case.transcript();
        EXPECT_EQ(transcript.find(file_letters) != std::string::npos, show_board);
        EXPECT_NE(transcript.find(" Congratulations: Torvex is checkmated!"), std::string::npos);
    }
}

// The boards that commands draw along with their work, even in blind mode: a brief console gets
// them only when blind mode is off, and a full one always, as before.
TEST(CommandLoopBoardTest, BoardsDrawnInPassingWaitForBlindModeOffOnABriefConsole) {
    const std::string file_letters = "a    b    c    d    e    f    g    h";
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"take back", {"MM", "E2E4", "TB"}},
        {"opening", {"O1"}},
        {"Shufflix game", {"RN"}},
    };
    for (const auto& c : cases) {
        for (const bool brief : {false, true}) {
            for (const bool show_board : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (brief ? ", brief" : "") +
                             (show_board ? ", board shown" : ""));
                TemporaryDirectory directory;
                PromptScreens console;
                console.console().set_brief(brief);
                GameRecord record(console.console());
                GameState game = new_game_state();
                game.show_board = show_board;
                // The board of blind mode off is drawn after every move; only the last line's
                // output counts.
                for (const std::string& line : c.lines) {
                    console.add_line(line);
                }
                command_loop(game, console.console(), record);
                // Copy 0 precedes all input, so the index of the last line's output equals the
                // number of lines.
                const Snapshot& last = console.shots.at(c.lines.size());
                const bool drawn =
                    std::any_of(last.begin(), last.end(), [&](const std::string& row) {
                        return row.find(file_letters) != std::string::npos;
                    });
                EXPECT_EQ(drawn, !brief || show_board);
            }
        }
    }
}

// The end of a game stands on the row above the prompt, and a notice goes below it, not over it.
TEST(CommandLoopEndOfGameTest, EndOfGameStandsAboveThePromptAndNoticesBelowIt) {
    const struct {
        const char* name;
        const char* fen;
        const char* line;
        bool printer_fails;
        // A printer notice takes row 23 and moves the prompt down to row 24; without one the
        // prompt follows the end message directly.
        std::vector<std::string> rows_from_22;  // the left half of rows 22, 23, ...
    } cases[] = {
        {"mated",
         "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
         "A1A8",
         false,
         {" Congratulations: Torvex is checkmated!", PROMPT}},
        {"mated while the printer fails",
         "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
         "A1A8",
         true,
         {" Congratulations: Torvex is checkmated!", " Printer not available: printing off",
          PROMPT}},
        {"king can be taken",
         "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",
         "CM",
         false,
         {" Checkmate!", PROMPT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        PromptScreens scripted;
        GameRecord record(scripted.console());
        GameState game = position_from_fen(c.fen);
        game.search_depth = 2;
        if (c.printer_fails) {
            game.print_to_printer = true;
            scripted.break_printer();
        }
        scripted.add_line(c.line);
        command_loop(game, scripted.console(), record);
        const Snapshot& screen = scripted.shots.at(1);
        for (std::size_t k = 0; k < c.rows_from_22.size(); ++k) {
            // From column 47 on, these rows may hold the clocks, which are not part of this check.
            std::string left = screen[22 + k].substr(0, 46);
            // On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            left.erase(left.find_last_not_of(' ') + 1);
            EXPECT_EQ(left, c.rows_from_22[k]) << "row " << 22 + k;
        }
    }
}

TEST_F(CommandLoopTest, PlayerMoveIsAnsweredUnlessTwoPersonsPlay) {
    state.search_depth = 1;
    // The first MM lets e2e4 stand without a reply; the second turns the computer's answers on
    // again before e7e5. The two typed moves and that one reply make the three half moves counted
    // below.
    run({"MM", "e2e4", "MM", "e7e5"});
    EXPECT_EQ(after(2)[1], " Your Move: Pe2-e4");
    // After e7e5 the computer has answered for white: black is to move again.
    EXPECT_EQ(state.side_to_move, BLACK);
    EXPECT_EQ(state.board[make_square(5, 5)], -PAWN);
    EXPECT_EQ(state.half_move_count, 3);
}

// Neither of two players hears a reply, so the check a move gives is shown and said after it.
TEST_F(CommandLoopTest, TwoPlayersAreToldTheCheckAMoveGives) {
    state = position_from_fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    run({"MM", "a1a8", "e8e7"});
    EXPECT_EQ(after(2)[1], " Your Move: Ra1-a8");
    EXPECT_EQ(after(2)[20], " Check!");
    EXPECT_EQ(after(3)[20], "");
    const std::vector<std::string>& spoken = scripted.spoken();
    ASSERT_GE(spoken.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(spoken.end() - 3, spoken.end()),
              (std::vector<std::string>{"a1 a8", " Check!", "e8 e7"}));
}

// Nor do they hear the end a move gives: a mate or a stalemate is announced as after a reply.
TEST(CommandLoopTwoPlayersTest, ToldTheMateOrStalemateAMoveGives) {
    const struct {
        const char* fen;
        const char* move;
        int row;
        const char* told;
    } cases[] = {
        {"3k4/1R6/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", 20, " Checkmate!"},
        {"k7/8/1Q6/8/8/8/8/6K1 w - - 0 1", "b6c7", 24, " Stalemate!"},
    };
    for (const auto& c : cases) {
        TemporaryDirectory directory;
        PromptScreens screens;
        GameRecord game_record{screens.console()};
        GameState game = position_from_fen(c.fen);
        screens.add_line("MM");
        screens.add_line(c.move);
        command_loop(game, screens.console(), game_record);
        EXPECT_EQ(screens.shots.at(2)[c.row], c.told) << c.fen;
        ASSERT_FALSE(screens.spoken().empty());
        EXPECT_EQ(screens.spoken().back(), c.told);
    }
}

// A question is read as typed, answered from row 1, and leaves the move just played able to be
// taken back; "/" lines never reach move entry.
TEST_F(CommandLoopTest, QuestionsAreAnsweredFromRowOneAndChangeNothing) {
    record.begin_game(state);
    run({"MM", "b2b3", "/l", "/m B", "/m b", "/S b", "TB", "/l"});
    EXPECT_EQ(after(3)[1], " White's last move: 1. b3, pawn b2 to b3.");
    EXPECT_EQ(after(3)[2], " Black has not moved yet.");
    EXPECT_EQ(after(3)[3], "");
    EXPECT_EQ(after(4)[1], " Black's bishops have no legal move.");
    EXPECT_EQ(after(5)[1], " Black's pawns on the b file have 2 legal moves:");
    EXPECT_EQ(after(6)[1],
              " File b: b1 white knight, b3 white pawn, b7 black pawn, b8 black knight");
    EXPECT_EQ(after(7)[1], "");  // the take back only draws the board, which blind mode hides
    EXPECT_EQ(after(8)[1], " No move has been played yet.");
    EXPECT_EQ(after(8)[23], PROMPT);
    EXPECT_EQ(state.board, STARTING_BOARDS[0]);
}

// The start says where the help and the questions are, since a listener does not see the help.
TEST_F(CommandLoopTest, SaysTheMovesAndRefusalsAndEachLineStopsOlderSpeech) {
    state.search_depth = 1;
    run({"e2e4", "e2e4", "/s e4"});
    const std::vector<std::string>& spoken = scripted.spoken();
    ASSERT_EQ(spoken.size(), 5u);
    EXPECT_EQ(spoken[0],
              "HP for help. Slash asks a question, slash question mark lists the questions.");
    EXPECT_EQ(spoken[1], "e2 e4");
    EXPECT_TRUE(std::regex_match(spoken[2], std::regex("(pawn|knight) [a-h][78] to [a-h][56]")))
        << spoken[2];
    EXPECT_EQ(spoken[3], "Illegal move: there is no piece on e2");
    EXPECT_EQ(spoken[4], "e4: white pawn.");  // the answer as written, as a sentence
    EXPECT_EQ(scripted.speech_stops(), 3);
}

// Notation read aloud is spelled out, so nothing a session says holds a piece letter, a capture's
// x, a sign of check, mate or promotion, or castling's O-O: not the replies, the refusals, the
// commands' answers nor the questions'.
TEST_F(CommandLoopTest, NothingSaidIsNotation) {
    state = position_from_fen("r3k2r/pP3ppp/8/3p4/4P3/8/P4PPP/R3K2R w KQkq - 0 1");
    record.begin_game(state);
    state.search_depth = 1;
    state.wording.files = FileNames::Nato;
    run({"e4d5", "PM", "EV", "/l", "/h", "/m", "TB", "TB", "b7a8", "/l", "Nd2", "e1g1", "e1c1",
         "/m K", "TB", "MM", "b7b8q", "/r", "/w"});
    const std::regex notation(R"(\b[KQRBN]([a-h]?[1-8]?x?[a-h][1-8]|\b)|[a-h1-8]x[a-h]|[+#=]|O-O)");
    for (const std::string& said : scripted.spoken()) {
        EXPECT_FALSE(std::regex_search(said, notation)) << said;
    }
}

// The screen keeps its refusal line; brief output and speech give the reason, and /w gives it
// again in every mode.
TEST_F(CommandLoopTest, RefusalGivesItsReasonInBriefAndSpeechAndToTheQuestionWhy) {
    run({"/w", "e2e5", "/w", "xyz", "e2e4", "/w"});
    EXPECT_EQ(after(1)[1], " No line has been refused since the last move.");
    EXPECT_EQ(after(2)[1], " Illegal move or unknown Command");
    EXPECT_EQ(after(3)[1], " Illegal move: the pawn on e2 cannot move to e5.");
    EXPECT_EQ(after(4)[1], " Illegal move or unknown Command");
    EXPECT_EQ(scripted.spoken()[2], "Illegal move: the pawn on e2 cannot move to e5");
    EXPECT_EQ(scripted.spoken()[4], "Unknown command: xyz");
    // A move played after the refusals leaves nothing for /w to tell.
    EXPECT_EQ(scripted.spoken().back(), "No line has been refused since the last move.");

    PromptScreens brief;
    brief.console().set_brief(true);
    GameState brief_state = new_game_state();
    GameRecord brief_record{brief.console()};
    brief.add_line("e2e5");
    command_loop(brief_state, brief.console(), brief_record);
    EXPECT_EQ(brief.shots.at(1)[1], " Illegal move: the pawn on e2 cannot move to e5");
}

TEST_F(CommandLoopTest, WhyIsSaidWithTheFilesAsChosenAndShownWithLetters) {
    state.wording.files = FileNames::Anna;
    run({"e2e5", "/w"});
    EXPECT_EQ(after(2)[1], " Illegal move: the pawn on e2 cannot move to e5.");
    EXPECT_EQ(scripted.spoken().back(), "Illegal move: the pawn on Eva 2 cannot move to Eva 5.");
}

// Each action says what it did in one line: written in brief output where the line is not there
// already, and said in every mode.
TEST(CommandLoopActionTest, EveryActionIsAnsweredInBriefAndInSpeech) {
    const struct {
        std::vector<std::string> lines;
        const char* said;   // the beginning of one thing said
        const char* shown;  // a whole line of brief output, or nullptr when only said
    } cases[] = {
        {{"MM", "e2e4", "TB"},
         "Taken back: pawn e2 to e4; white to move",
         " Taken back: pawn e2 to e4; white to move"},
        {{"SD", "6"}, "Computing depth is 5. New computing depth?", nullptr},
        {{"SD", "6"}, "New depth is 6", " New depth is 6"},
        {{"NG"}, "The standard position, white to move", " The standard position, white to move"},
        {{"O3"}, "French defence, white to move", " French defence, white to move"},
        {{"RN"}, "A Shufflix position, white to move", " A Shufflix position, white to move"},
        {{"BM"}, "blind mode off", nullptr},
        {{"BT"}, "small board on", nullptr},
        {{"FB"}, "Board flipped: black at the bottom", " Board flipped: black at the bottom"},
        {{"MM"}, "two players on", nullptr},
        {{"BP"}, "beeps on", nullptr},
        {{"PR", "PR"}, "printing off", nullptr},
        {{"PF"}, "file output on", nullptr},
        {{"PM"}, "20 moves: knight ", nullptr},
        {{"EV"}, "Assessment ", nullptr},
        {{"HP"}, " EN: end session", nullptr},
        {{"IP", "N", "", "", "W", "N"}, "Clear board? (Y/N)", nullptr},
        {{"IP", "N", "XX", "", "", "W", "N"}, " Bad Input Entered", nullptr},
        {{"IP", "N", "", "", "B", "N"},
         "A position of your own, black to move",
         " A position of your own, black to move"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front() + " " + c.said);
        TemporaryDirectory directory;
        ScriptedConsole scripted;
        scripted.console().set_brief(true);
        GameRecord record{scripted.console()};
        GameState state = new_game_state();
        for (const std::string& line : c.lines) {
            scripted.add_line(line);
        }
        command_loop(state, scripted.console(), record);
        const std::vector<std::string>& spoken = scripted.spoken();
        EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(),
                                [&](const std::string& text) { return text.starts_with(c.said); }));
        if (c.shown != nullptr) {
            EXPECT_NE(scripted.transcript().find(std::string("\n") + c.shown + "\n"),
                      std::string::npos)
                << scripted.transcript();
        }
    }
}

// The line in words holds what the screen's line of these commands says, so brief output gives
// that line alone.
TEST(CommandLoopActionTest, BriefOutputNamesTheOpeningAndTheAssessmentOnce) {
    const struct {
        const char* command;
        const char* left_out;
    } cases[] = {{"O3", "\n French defence\n"}, {"EV", "Assessment="}};
    for (const auto& c : cases) {
        TemporaryDirectory directory;
        ScriptedConsole scripted;
        scripted.console().set_brief(true);
        GameRecord record{scripted.console()};
        GameState state = new_game_state();
        scripted.add_line(c.command);
        command_loop(state, scripted.console(), record);
        EXPECT_EQ(scripted.transcript().find(c.left_out), std::string::npos)
            << scripted.transcript();
    }
}

TEST_F(CommandLoopTest, SoundNoticeStandsAboveTheFirstPromptOnly) {
    // Must be set before the loop starts, since the notice is shown at the first prompt.
    scripted.set_sound_notice(" No sound device: speech is off");
    run({"HP"});
    EXPECT_EQ(after(0)[22], " No sound device: speech is off");
    EXPECT_EQ(after(0)[23], PROMPT);
    EXPECT_EQ(after(1)[22], "");
    EXPECT_EQ(after(1)[23], PROMPT);
}

TEST_F(CommandLoopTest, EndClosesTheGameFileAndSaysFarewell) {
    run({"PF", "EN", "HP"});
    // PF and EN were read at the two prompts, so the HP still queued was left alone.
    EXPECT_EQ(scripted.prompts().size(), 2u) << "nothing is read after EN";
    // EN must both clear the switch and close the channel, although PF was not typed a second
    // time.
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(scripted.console().file_open(GAME_FILE_CHANNEL));
    EXPECT_EQ(scripted.row(1), FAREWELL);
    EXPECT_EQ(scripted.row(2).rfind("Latest update at ", 0), 0u);
    EXPECT_EQ(scripted.row(3), "");
    EXPECT_EQ(scripted.slept(), 2);
}

}  // namespace
}  // namespace torvex
