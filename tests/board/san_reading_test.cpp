/*
 * Checks that read_san turns a move's notation back into the move, or reports why it cannot. A
 * table fixes the outcome for chosen texts under both letter case rules. A second test plays
 * random games and writes each legal move with san_notation, then reads it back exactly, as typed
 * text and in capitals. Both rely on move generation and on records being comparable, so a failure
 * may also come from san_notation or the generator.
 */
#include "board/san_reading.hpp"

#include <gtest/gtest.h>

#include <random>

#include "board/legal_moves.hpp"
#include "board/san_notation.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"
#include "text/letter_case.hpp"

namespace torvex::testing {
namespace {

constexpr const char* TWO_KNIGHTS = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// The bishop on e5 and the pawn on b2 can both take on c3, so the first letter alone decides
// between them.
constexpr const char* BISHOP_OR_PAWN = "4k3/8/8/4B3/8/2p5/1P6/4K3 w - - 0 1";
constexpr const char* CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* PROMOTION = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
// The bishop on e2 shields its king from the rook on e8, so Bd3 fits the bishop's movement but is
// not legal.
constexpr const char* PINNED_BISHOP = "4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1";

// The outcome decides how move is used: one move for found and leaves_king_in_check, a list for
// ambiguous, and an empty string that is not compared for the others.
struct ReadingCase {
    const char* fen;
    const char* text;
    LetterCase letter_case;
    SanOutcome outcome;
    const char* move;  // from-to form of the move read, or the candidates joined by blanks
};

constexpr LetterCase EXACT = LetterCase::exact;
constexpr LetterCase TYPED = LetterCase::one_case_either_way;

// Exact reading takes letters as they stand, so nf3 is no notation; typed reading accepts it. BXC3
// in capitals fits bishop and pawn, while the small x in Bxc3 shows that its B was meant as a
// capital. The x is not held against a piece move: Nxd2 still finds both knights though d2 is
// empty. A promotion without its piece is refused when exact, but typed e8 becomes a queen.
const ReadingCase READING_CASES[] = {
    {START_FEN, "Nf3", EXACT, SanOutcome::found, "g1f3"},
    {START_FEN, "e4", EXACT, SanOutcome::found, "e2e4"},
    {START_FEN, "Ng1f3", EXACT, SanOutcome::found, "g1f3"},
    {START_FEN, "Nf3!?", EXACT, SanOutcome::found, "g1f3"},
    {START_FEN, "nf3", EXACT, SanOutcome::not_notation, ""},
    {START_FEN, "NF3", TYPED, SanOutcome::found, "g1f3"},
    {START_FEN, "nf3", TYPED, SanOutcome::found, "g1f3"},
    {START_FEN, "E4", TYPED, SanOutcome::found, "e2e4"},
    {START_FEN, "e5", EXACT, SanOutcome::no_such_move, ""},
    {START_FEN, "Nf4", EXACT, SanOutcome::no_such_move, ""},
    {START_FEN, "hello", TYPED, SanOutcome::not_notation, ""},
    {START_FEN, "", TYPED, SanOutcome::not_notation, ""},
    {START_FEN, "+", TYPED, SanOutcome::not_notation, ""},
    {START_FEN, "Ke2=Q", EXACT, SanOutcome::not_notation, ""},
    // Two knights reach d2; the file, the rank or the square tells them apart.
    {TWO_KNIGHTS, "Nd2", EXACT, SanOutcome::ambiguous, "Nbd2 Nfd2"},
    {TWO_KNIGHTS, "ND2", TYPED, SanOutcome::ambiguous, "Nbd2 Nfd2"},
    {TWO_KNIGHTS, "Nbd2", EXACT, SanOutcome::found, "b1d2"},
    {TWO_KNIGHTS, "N3d2", EXACT, SanOutcome::found, "f3d2"},
    {TWO_KNIGHTS, "Nf3d2", EXACT, SanOutcome::found, "f3d2"},
    {TWO_KNIGHTS, "Nxd2", EXACT, SanOutcome::ambiguous, "Nbd2 Nfd2"},
    // A capital B may be the bishop or the b-file; a small b is the file.
    {BISHOP_OR_PAWN, "BXC3", TYPED, SanOutcome::ambiguous, "Bxc3 bxc3"},
    {BISHOP_OR_PAWN, "Bxc3", TYPED, SanOutcome::found, "e5c3"},
    {BISHOP_OR_PAWN, "bxc3", TYPED, SanOutcome::found, "b2c3"},
    {BISHOP_OR_PAWN, "bc3", TYPED, SanOutcome::found, "b2c3"},
    {BISHOP_OR_PAWN, "Bc3", EXACT, SanOutcome::found, "e5c3"},
    // A pawn's capture names its file: "c3" is no capture.
    {BISHOP_OR_PAWN, "c3", EXACT, SanOutcome::no_such_move, ""},
    {CASTLING, "O-O", EXACT, SanOutcome::found, "e1g1"},
    {CASTLING, "0-0-0", EXACT, SanOutcome::found, "e1c1"},
    {CASTLING, "O-O-O+", EXACT, SanOutcome::found, "e1c1"},
    {CASTLING, "o-o", TYPED, SanOutcome::found, "e1g1"},
    {CASTLING, "o-o", EXACT, SanOutcome::not_notation, ""},
    // The king's step to g1 is no castling.
    {CASTLING, "Kg1", EXACT, SanOutcome::no_such_move, ""},
    {PROMOTION, "e8=Q", EXACT, SanOutcome::found, "e7e8q"},
    {PROMOTION, "e8N", EXACT, SanOutcome::found, "e7e8n"},
    {PROMOTION, "exd8=R+", EXACT, SanOutcome::found, "e7d8r"},
    {PROMOTION, "E8=N", TYPED, SanOutcome::found, "e7e8n"},
    {PROMOTION, "exd8b", TYPED, SanOutcome::found, "e7d8b"},
    {PROMOTION, "e8", EXACT, SanOutcome::no_such_move, ""},
    {PROMOTION, "e8", TYPED, SanOutcome::found, "e7e8q"},
    {PROMOTION, "Ke2=Q", TYPED, SanOutcome::not_notation, ""},
    {PINNED_BISHOP, "Bd3", EXACT, SanOutcome::leaves_king_in_check, "e2d3"},
};

// The blank goes in front of each part but the first, so two candidates give "Nbd2 Nfd2" and an
// empty list gives an empty string. Candidates are compared in order, so a change in their order
// fails the table too.
std::string joined(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& part : texts) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

TEST(SanReading, TableOfTexts) {
    for (const ReadingCase& c : READING_CASES) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.text);
        GameState state = position_from_fen(c.fen);
        const Board board_before = state.board;
        const SanReading reading = read_san(state, c.text, c.letter_case);
        EXPECT_EQ(reading.outcome, c.outcome);
        if (c.outcome == SanOutcome::ambiguous) {
            EXPECT_EQ(joined(reading.candidates), c.move);
        } else if (c.outcome == SanOutcome::found ||
                   c.outcome == SanOutcome::leaves_king_in_check) {
            EXPECT_EQ(coordinate_move_text(reading.move), c.move);
        }
        // Reading must leave the board and ply as it found them, whatever the outcome; the random
        // games below read many texts in a row at one position.
        EXPECT_EQ(state.board, board_before);
        EXPECT_EQ(state.ply, 0);
    }
}

// Generates into the current ply's slice of the move list, which ends where the next ply's begins,
// and keeps the moves that pass move_is_legal. The records are copied out, so the result does not
// depend on what the list holds later.
std::vector<MoveRecord> legal_moves(GameState& state) {
    std::vector<MoveRecord> moves;
    generate_moves(state, 1);
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        if (move_is_legal(state, index)) {
            moves.push_back(state.move_list[index]);
        }
    }
    return moves;
}

// Typed in capitals, a move's notation may also read as another move; then both are named.
void expect_typed_reading(GameState& state, const std::string& text, const MoveRecord& move,
                          const std::string& san) {
    // Besides found, only ambiguous is accepted, and then the intended move must be among the
    // candidates. On the bishop and pawn position above, bxc3 in capitals would name both Bxc3 and
    // bxc3.
    const SanReading reading = read_san(state, text, LetterCase::one_case_either_way);
    if (reading.outcome == SanOutcome::ambiguous) {
        EXPECT_NE(std::find(reading.candidates.begin(), reading.candidates.end(), san),
                  reading.candidates.end());
    } else {
        EXPECT_EQ(reading.outcome, SanOutcome::found);
        EXPECT_EQ(reading.move, move);
    }
}

// Every legal move of positions met in random games reads back from its own notation, exactly,
// as typed, and typed in capitals.
TEST(SanReading, EveryLegalMoveReadsBackFromItsNotation) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated. The
    // generator is shared by all games, which lets the four games from one start take different
    // paths.
    std::mt19937 random(26);
    const char* starts[] = {START_FEN, CASTLING, PROMOTION,
                            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1"};
    for (const char* start : starts) {
        for (int game = 0; game < 4; ++game) {
            GameState state = position_from_fen(start);
            for (int half_move = 0; half_move < 40; ++half_move) {
                const std::vector<MoveRecord> moves = legal_moves(state);
                // Checkmate or stalemate ends the game early. Without this stop the choice below
                // would take a remainder by zero.
                if (moves.empty()) {
                    break;
                }
                for (const MoveRecord& move : moves) {
                    const std::string san = san_notation(state, move);
                    SCOPED_TRACE(san);
                    const SanReading reading = read_san(state, san, LetterCase::exact);
                    // A wrong outcome ends the test at once, since the move in the reading is only
                    // worth comparing after found.
                    ASSERT_EQ(reading.outcome, SanOutcome::found);
                    EXPECT_EQ(reading.move, move);
                    expect_typed_reading(state, san, move, san);
                    // The text is in capitals but the expected candidate stays in normal case,
                    // because candidates are listed in ordinary notation.
                    expect_typed_reading(state, upper_case(san), move, san);
                }
                // The chosen record is written over the first slot of the ply's slice, and the
                // slice is cut to that one entry before make_move plays it by index. With a slice
                // starting at 0, slot is 0 and the next ply starts at 1. Both indexes go through
                // state.ply, so nothing here assumes which ply rebase_root leaves current.
                const MoveRecord chosen = moves[random() % moves.size()];
                const int slot = state.ply_list_start[state.ply];
                state.move_list[slot] = chosen;
                state.ply_list_start[state.ply + 1] = slot + 1;
                make_move(state, slot);
                rebase_root(state);
            }
        }
    }
}

}  // namespace
}  // namespace torvex::testing
