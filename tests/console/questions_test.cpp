/*
 * Checks the answers to the slash questions a player may ask during a game, both as lines on the
 * screen and as words for the voice. A test sets a position with start, plays on with play_moves,
 * and then reads the screen lines through ask or the spoken text through said. The answers draw on
 * two things that must stay in step: the GameState, for the board, clocks and wording, and the
 * game held by the record, for the moves played. Asking must leave both as they were, which the
 * last test checks after every question in its list.
 */
#include "console/questions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "board/board_test_helpers.hpp"
#include "console/game_record.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

// A game played from a FEN through the game record, as the command loop plays it.
class QuestionsTest : public ::testing::Test {
  protected:
    // The whole state is replaced, the clocks and the chosen wording included, so a test sets
    // those after this call. The record begins from the same position, so that its moves and start
    // FEN fit the state.
    void start(const char* fen) {
        *state = position_from_fen(fen);
        record.begin_game(*state);
    }
    // Moves are written as from and to squares, with a fifth letter for a promotion, as in a7b8q.
    // A negative index from play means the move was not found. The ASSERT then leaves this helper
    // but not the calling test, which goes on with the game cut short.
    void play_moves(const std::vector<std::string>& moves) {
        for (const std::string& move : moves) {
            rebase_root(*state);
            const int index = play(*state, move);
            ASSERT_GE(index, 0) << move;
            record.record_move(*state, index);
        }
    }
    Lines ask(const std::string& question) {
        return answer_question(*state, record.game(), question, scripted.console());
    }

    // Must be declared before the record, which is built on its console: members are initialised
    // in the order of their declaration.
    ScriptedConsole scripted;
    GameRecord record{scripted.console()};
    std::unique_ptr<GameState> state = std::make_unique<GameState>(new_game_state());
};

const std::vector<std::string> SCHOLARS_MATE{"e2e4", "e7e5", "f1c4", "b8c6",
                                             "d1h5", "g8f6", "h5f7"};

TEST_F(QuestionsTest, MateIsToldByEveryQuestionThatNamesTheStanding) {
    start(START_FEN);
    play_moves(SCHOLARS_MATE);
    EXPECT_EQ(ask("/l"),
              (Lines{" Black's last move: 3... Nf6, knight g8 to f6.",
                     " White's last move: 4. Qxf7#, queen h5 takes pawn f7, checkmate."}));
    EXPECT_EQ(ask("/t"), (Lines{" Black to move, move 4. Black is checkmated, white wins."}));
    EXPECT_EQ(ask("/m"), (Lines{" Black has no legal move: checkmate, white wins."}));
    EXPECT_EQ(ask("/h"), (Lines{" The game so far:", " 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#",
                                " Black to move, move 4. Black is checkmated, white wins."}));
}

TEST_F(QuestionsTest, AGameBegunByBlackIsNumberedFromOne) {
    start("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    EXPECT_EQ(ask("/l"), (Lines{" No move has been played yet."}));
    play_moves({"e8d7"});
    // The side that has moved comes first, and the other gets a line saying so. The "1..." keeps
    // black's opening move in black's half of move 1.
    EXPECT_EQ(ask("/l"),
              (Lines{" Black's last move: 1... Kd7, king e8 to d7.", " White has not moved yet."}));
    play_moves({"e2e4", "d7e6"});
    EXPECT_EQ(ask("/h"),
              (Lines{" The game so far:", " 1... Kd7 2. e4 Ke6", " White to move, move 3."}));
}

TEST_F(QuestionsTest, LongGameShowsItsLatestWholeMovesAboveThePrompt) {
    start(START_FEN);
    std::vector<std::string> shuffle;
    // Each round is four half-moves, two whole moves, and ends in the position it began with. A
    // hundred rounds make 200 moves, so e2e4 is white's move 201.
    for (int round = 0; round < 100; ++round) {
        shuffle.insert(shuffle.end(), {"g1f3", "g8f6", "f3g1", "f6g8"});
    }
    play_moves(shuffle);
    play_moves({"e2e4"});
    const Lines lines = ask("/h");
    // A heading, 19 rows of moves and the line with the side to move. The oldest moves are left
    // out to keep to this height.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front().rfind(" The latest moves, from move ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back(), " Black to move, move 201.");
    const std::string& last_row = lines[lines.size() - 2];
    EXPECT_EQ(last_row.substr(last_row.size() - 8), " 201. e4");
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
        EXPECT_LE(lines[k].size(), 79u);
        // Every row begins with a move number, so the rows can be read on their own.
        EXPECT_GT(std::stoi(lines[k]), 0) << lines[k];
    }
    // For a row such as " 112. Nf3" this skips the space and takes the digits up to the dot. The
    // heading must name the same move, and the space added after the number in the search keeps 11
    // from matching 112.
    const std::string first_number = lines[1].substr(1, lines[1].find('.') - 1);
    EXPECT_NE(lines.front().find("from move " + first_number + " "), std::string::npos);
}

// The counters follow the game: a capture or a pawn move sets the clock of quiet moves back, and
// the move number grows after each move of black's.
TEST_F(QuestionsTest, FenCountsTheMovesOfTheGameAndNamesTheRightsLeft) {
    start(START_FEN);
    EXPECT_EQ(ask("/f"), (Lines{" " + std::string(START_FEN)}));
    play_moves({"e2e4"});
    // The square e3 is named after any double step, although no black pawn could capture there.
    EXPECT_EQ(ask("/fen"), (Lines{" rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"}));
    // White's castling uses up both its rights, and the rook's move to b8 costs black the queen
    // side, so only k is left. Five moves by each side make it move 6, and the knight's capture on
    // e4 sets the quiet clock to 0.
    play_moves({"c7c5", "g1f3", "b8c6", "f1e2", "g8f6", "e1g1", "a8b8", "b1c3", "f6e4"});
    EXPECT_EQ(ask("/f"),
              (Lines{" 1rbqkb1r/pp1ppppp/2n5/2p5/4n3/2N2N2/PPPPBPPP/R1BQ1RK1 w k - 0 6"}));
    // The rook is back on a8, but a lost right does not return. Two quiet half-moves bring the
    // clock to 2.
    play_moves({"c3b5", "b8a8"});
    EXPECT_EQ(ask("/f"),
              (Lines{" r1bqkb1r/pp1ppppp/2n5/1Np5/4n3/5N2/PPPPBPPP/R1BQ1RK1 w k - 2 7"}));
}

TEST_F(QuestionsTest, PiecesAllOrOfOneKindInEitherCaseOrByName) {
    start("4k3/8/8/3n4/8/8/1N3N2/4K3 w - - 0 1");
    const Lines knights{" White knights: b2, f2", " Black knight: d5"};
    for (const char* question : {"/p n", "/p N", "/p knights", "/P Knight", "/pieces n"}) {
        EXPECT_EQ(ask(question), knights) << question;
    }
    // Asked for by kind, a missing piece is answered with "none" for both sides, unlike in the
    // full list below.
    EXPECT_EQ(ask("/p q"), (Lines{" White queens: none", " Black queens: none"}));
    // Asked for all, only the kinds on the board are named.
    EXPECT_EQ(ask("/p"), (Lines{" White king: e1", " White knights: b2, f2", " Black king: e8",
                                " Black knight: d5"}));
    EXPECT_EQ(ask("/p x").size(), 1u);
}

TEST_F(QuestionsTest, SquareFileAndRank) {
    start("4k3/4p3/8/8/4P3/8/8/R3K3 w - - 0 1");
    // One letter is read as a file and one digit as a rank, in which the empty squares are passed
    // over. A missing argument gets the usage line, and one off the board, such as i9, gets an
    // example.
    const struct {
        const char* question;
        Lines answer;
    } cases[] = {
        {"/s e4", {" e4: white pawn"}},
        {"/s E4", {" e4: white pawn"}},
        {"/s d4", {" d4: empty"}},
        {"/s e", {" File e: e1 white king, e4 white pawn, e7 black pawn, e8 black king"}},
        {"/s b", {" File b: empty"}},
        {"/s 1", {" Rank 1: a1 white rook, e1 white king"}},
        {"/s", {" Usage: /s e4    what stands on a square; /s e: on a file; /s 4: on a rank"}},
        {"/s i9", {" /s takes a square, a file or a rank, for example /s e4, /s e or /s 4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(c.question), c.answer) << c.question;
    }
}

TEST_F(QuestionsTest, PinnedPieceHasNoLegalMove) {
    start("4k3/8/8/8/1b6/8/3N4/4K3 w - - 0 1");
    // The bishop on b4 holds the knight to the king's diagonal, so the four moves are all the
    // king's.
    EXPECT_EQ(ask("/m")[0], " White has 4 legal moves:");
    EXPECT_EQ(ask("/m N"), (Lines{" White's knights have no legal move."}));
}

TEST_F(QuestionsTest, LegalMovesNameCapturesChecksMatesCastlingAndPromotions) {
    start("1n2k3/P7/8/8/8/8/8/R3K2R w KQ - 0 1");
    const Lines lines = ask("/m");
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The king has 5 steps and 2 castlings, the rook on a1 has 8 moves and the one on h1 has 9.
    // The pawn has 8, since each of its two moves counts once for every piece it can become: 7 + 8
    // + 9 + 8 = 32.
    EXPECT_EQ(lines[0], " White has 32 legal moves:");
    EXPECT_TRUE(has(" Captures: axb8=Q+ axb8=N axb8=B axb8=R+"));
    // A move is listed under every heading it fits, so axb8=Q+ is also a capture and a promotion.
    // a8=Q is missing here because the knight on b8 stands between the new queen and the king.
    EXPECT_TRUE(has(" Checks: Rh8+ axb8=Q+ axb8=R+"));
    EXPECT_TRUE(has(" Castling: O-O O-O-O"));
    EXPECT_TRUE(has(" Promotions: a8=Q a8=N a8=B a8=R axb8=Q+ axb8=N axb8=B axb8=R+"));
}

TEST_F(QuestionsTest, MovesOfOnePieceOneKindOrOneFileWhereCaseTellsPieceFromFile) {
    start("4k3/8/8/8/8/8/1P6/2B1K3 w - - 0 1");
    // Upper-case B is the bishop and lower-case b the file. Letters that name no file, such as n
    // and k, mean the piece in either case. A square is answered even when it is empty or its
    // piece belongs to the side not on move.
    const struct {
        const char* question;
        Lines answer;
    } cases[] = {
        {"/m B", {" White's bishops have 5 legal moves:", " Bd2 Be3 Bf4 Bg5 Bh6"}},
        {"/m b", {" White's pawns on the b file have 2 legal moves:", " b3 b4"}},
        {"/m c1", {" The white bishop on c1 has 5 legal moves:", " Bd2 Be3 Bf4 Bg5 Bh6"}},
        {"/m e8", {" The black king on e8 cannot move now: white is to move."}},
        {"/m d4", {" d4 is empty."}},
        {"/m n", {" White's knights have no legal move."}},
        {"/m k", {" White's king has 5 legal moves:", " Kd2 Kf2 Kd1 Ke2 Kf1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(c.question), c.answer) << c.question;
    }
}

TEST_F(QuestionsTest, StalemateAndCheck) {
    start("k7/8/1Q6/8/8/8/8/7K b - - 0 1");
    EXPECT_EQ(ask("/t"),
              (Lines{" Black to move, move 1. Stalemate: black has no legal move, the game is "
                     "drawn."}));
    EXPECT_EQ(ask("/m"), (Lines{" Black has no legal move: stalemate, the game is drawn."}));
    // One square nearer, the queen gives check but has no protection, so taking it is the one
    // legal move. The same move then fills the list and the line of captures.
    start("k7/1Q6/8/8/8/8/8/7K b - - 0 1");
    EXPECT_EQ(ask("/t"), (Lines{" Black to move, move 1. Black is in check."}));
    EXPECT_EQ(ask("/m"),
              (Lines{" Black is in check and has 1 legal move:", " Kxb7", " Captures: Kxb7"}));
}

TEST_F(QuestionsTest, ClocksAddTheRunningIntervalToTheSideToMove) {
    start(START_FEN);
    state->white_time_total = 65;
    state->black_time_total = 3725;
    // The running interval is 36042 - 36000 = 42 seconds, and white's 65 + 42 = 107 seconds read
    // as 1 minute, 47 seconds. A start mark of 0 means that no clock runs, so the totals are shown
    // as they stand.
    state->clock_start_mark = 36000;
    scripted.set_time(36042);
    EXPECT_EQ(ask("/c"), (Lines{" White's clock: 1 minute, 47 seconds, running.",
                                " Black's clock: 1 hour, 2 minutes, 5 seconds."}));
    state->clock_start_mark = 0;
    EXPECT_EQ(ask("/c"), (Lines{" White's clock: 1 minute, 5 seconds.",
                                " Black's clock: 1 hour, 2 minutes, 5 seconds."}));
}

TEST_F(QuestionsTest, UnknownOrMisusedQuestionsGetOneLine) {
    start(START_FEN);
    // Longer words that merely begin with a known letter, words too many, a missing square and a
    // number out of range must each give a single line. The very long question checks that the
    // reply keeps within 79 columns even when the input does not.
    for (const char* question : {"/z", "/lx", "/t now", "/x 3", "/turnip", "/a e", "/d", "/r 0",
                                 "/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                 "xxxxxxxxxxxxxxxxxxxxx"}) {
        const Lines lines = ask(question);
        ASSERT_EQ(lines.size(), 1u) << question;
        EXPECT_LE(lines[0].size(), 79u) << question;
    }
    EXPECT_EQ(ask("/z"), (Lines{" Unknown question /z: /? lists the questions"}));
    EXPECT_EQ(ask("/"), ask("/?"));
    EXPECT_EQ(ask("/help"), ask("/?"));
    // The questions, then /resign and /draw under a line of their own.
    EXPECT_EQ(ask("/?").size(), 19u);
}

// Rows that a long line was broken into are said as one sentence, and the lines are said as
// sentences one after the other.
TEST_F(QuestionsTest, AnswerIsSaidAsSentences) {
    start(START_FEN);
    ask_question(*state, record.game(), "/s 2", scripted.console());
    // The answer is too long for one row, so its end stands on the next, again after one leading
    // space.
    ASSERT_EQ(scripted.row(2), " e2 white pawn, f2 white pawn, g2 white pawn, h2 white pawn");
    ask_question(*state, record.game(), "/p n", scripted.console());
    // One spoken text for each question: the broken rows are joined without a pause, and the two
    // lines about knights become two sentences.
    EXPECT_EQ(scripted.spoken(),
              (Lines{"Rank 2: a2 white pawn, b2 white pawn, c2 white pawn, d2 white pawn, e2 white "
                     "pawn, f2 white pawn, g2 white pawn, h2 white pawn.",
                     "White knights: b1, g1. Black knights: b8, g8."}));
}

// What the voice is given, for each question asked.
class SpokenAnswerTest : public QuestionsTest {
  protected:
    std::string said(const std::string& question) {
        ask_question(*state, record.game(), question, scripted.console());
        return scripted.spoken().back();
    }
};

// Notation read aloud is spelled out ("Q X F seven plus"), so no answer gives the voice a piece
// letter, a capture's x, a sign of check, mate or promotion, or castling's O-O.
TEST_F(SpokenAnswerTest, MovesAreSaidInWordsNeverInNotation) {
    // The first part finds a piece letter before a square, as in Nf3 or R1xa3, or standing alone.
    // A word such as Black or Rank passes, because neither a square nor the end of the word
    // follows its capital.
    const std::regex notation(R"(\b[KQRBN]([a-h]?[1-8]?x?[a-h][1-8]|\b)|[a-h1-8]x[a-h]|[+#=]|O-O)");
    const auto check_all_questions = [&](const char* where) {
        for (const char* question :
             {"/l", "/h", "/t", "/m", "/m K", "/m R", "/m a", "/m e1", "/p", "/p r", "/s 1", "/s e",
              "/s a7", "/a", "/a e1", "/d e4", "/x", "/r", "/r 30"}) {
            const std::string words = said(question);
            EXPECT_FALSE(std::regex_search(words, notation))
                << where << " " << question << ": " << words;
        }
    };
    start("1n2k3/P7/8/8/8/8/8/R3K2R w KQ - 0 1");
    check_all_questions("castling, promotions, captures and checks to come");
    // Brings a capturing promotion with check, castling and a queen's check into the moves played,
    // so that /l, /h and /r have them to say.
    play_moves({"a7b8q", "e8e7", "e1g1", "e7e6", "b8b3", "e6e5"});
    check_all_questions("after captures, promotion, castling and checks");
    start(START_FEN);
    play_moves(SCHOLARS_MATE);
    check_all_questions("after a mate");
}

TEST_F(SpokenAnswerTest, AnswersSayTheMovesAsTheNotationReads) {
    start(START_FEN);
    play_moves(SCHOLARS_MATE);
    // /l names both squares of a move, while /h below keeps to what the notation tells, so the
    // same last move is "queen takes f7" there.
    EXPECT_EQ(said("/l"),
              "Black's last move, move 3: knight g8 to f6. White's last move, move 4: queen h5 "
              "takes pawn f7, checkmate.");
    EXPECT_EQ(said("/h"),
              "The game so far: Move 1: pawn e4; pawn e5. Move 2: bishop c4; knight c6. Move 3: "
              "queen h5; knight f6. Move 4: queen takes f7, checkmate. Black to move, move 4. "
              "Black is checkmated, white wins.");
    start("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    play_moves({"e8d7"});
    EXPECT_EQ(said("/h"), "The game so far: Move 1, black: king d7. White to move, move 2.");
    // The pawn's eight moves come again under each heading they fit. They are parted by
    // semicolons, because a move can hold a comma itself, as before "check".
    start("1n2k3/P7/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_EQ(
        said("/m a"),
        "White's pawns on the a file have 8 legal moves: pawn a8 promotes to queen; pawn a8 "
        "promotes to knight; pawn a8 promotes to bishop; pawn a8 promotes to rook; pawn a "
        "takes b8 promotes to queen, check; pawn a takes b8 promotes to knight; pawn a takes "
        "b8 promotes to bishop; pawn a takes b8 promotes to rook, check. Captures: pawn a "
        "takes b8 promotes to queen, check; pawn a takes b8 promotes to knight; pawn a takes "
        "b8 promotes to bishop; pawn a takes b8 promotes to rook, check. Checks: pawn a takes "
        "b8 promotes to queen, check; pawn a takes b8 promotes to rook, check. Promotions: "
        "pawn a8 promotes to queen; pawn a8 promotes to knight; pawn a8 promotes to bishop; "
        "pawn a8 promotes to rook; pawn a takes b8 promotes to queen, check; pawn a takes b8 "
        "promotes to knight; pawn a takes b8 promotes to bishop; pawn a takes b8 promotes "
        "to rook, check.");
    EXPECT_EQ(said("/p"), "White: king e1, rooks a1 h1, pawn a7. Black: king e8, knight b8.");
}

TEST_F(SpokenAnswerTest, SquaresAndFilesAreSaidByTheChosenNames) {
    start("4k3/8/8/8/8/8/6P1/4K1N1 w - - 0 1");
    // Set after start, which would have replaced it. The names apply to squares, files and
    // diagonals alike.
    state->wording.files = FileNames::Anna;
    EXPECT_EQ(said("/m g1"),
              "The white knight on Gustav 1 has 3 legal moves: knight Felix 3; "
              "knight Hector 3; knight Eva 2.");
    EXPECT_EQ(said("/m g"),
              "White's pawns on the Gustav file have 2 legal moves: pawn Gustav 3; pawn Gustav 4.");
    EXPECT_EQ(said("/s g"), "File Gustav: Gustav 1 white knight, Gustav 2 white pawn.");
    EXPECT_EQ(said("/s e8"), "Eva 8: black king.");
    EXPECT_EQ(said("/p"), "White: king Eva 1, knight Gustav 1, pawn Gustav 2. Black: king Eva 8.");
    EXPECT_EQ(said("/a g2"),
              "Gustav 2, white pawn: no black piece attacks; no white piece "
              "defends. The pawn is not attacked.");
    EXPECT_EQ(said("/d g2"),
              "Diagonal Felix 1 to Hector 3: Gustav 2 white pawn. Diagonal Hector 1 "
              "to Anna 8: Gustav 2 white pawn.");
    play_moves({"g1f3"});
    // The knight's move was played under the other names and is still said with these: the names
    // are chosen when a question is answered, not when the move is recorded.
    state->wording.files = FileNames::Nato;
    EXPECT_EQ(said("/r"),
              "The only half-move played so far: 1. white: knight golf 1 to foxtrot 3.");
    EXPECT_EQ(said("/l"),
              "White's last move, move 1: knight golf 1 to foxtrot 3. Black has not "
              "moved yet.");
    // The screen keeps the notation; the words take the names there too.
    EXPECT_EQ(ask("/l"), (Lines{" White's last move: 1. Nf3, knight golf 1 to foxtrot 3.",
                                " Black has not moved yet."}));
}

// Every question, asked right after a move (which can still be taken back): the state is the same
// afterwards in every part, the record too.
TEST_F(QuestionsTest, NoQuestionChangesTheGame) {
    start("r3k2r/pppq1ppp/2n2n2/3pp3/1bPP4/2N1PN2/PP1B1PPP/R2QKB1R w KQkq - 0 1");
    play_moves({"c4d5"});
    // A full copy, compared after each question and not once at the end, so a failure names the
    // question that changed the state.
    const auto before = std::make_unique<GameState>(*state);
    const PgnGame game_before = record.game();
    for (const char* question :
         {"/l", "/t", "/h", "/p", "/p n", "/s e", "/s 4", "/s d5", "/m", "/m B", "/m f6", "/c",
          "/?", "/a", "/a d5", "/d e4", "/x", "/r", "/r 3"}) {
        ask(question);
        EXPECT_TRUE(*state == *before) << question;
    }
    EXPECT_EQ(record.game().moves.size(), game_before.moves.size());
    EXPECT_EQ(record.game().start_fen, game_before.start_fen);
}

}  // namespace
}  // namespace torvex::testing
