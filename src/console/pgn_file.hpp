// The PGN game file: every game played at the console, appended in standard algebraic notation
// when it ends or is left.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/game_outcome.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Today's local date as "YYYY.MM.DD".
std::string local_date();
// The machine's name, or "?" when it has none.
std::string host_name();

struct PgnOutput {
    std::string path;  // empty: the game is kept but never written
    std::string site = "?";
    std::function<std::string()> today = local_date;
};

struct PgnMove {
    int from = 0;
    int to = 0;
    int promotion = 0;
    bool by_computer = false;
};

// A game as the log keeps it: the position it began from and the moves still standing.
struct PgnGame {
    std::string start_fen;
    std::string date;
    std::vector<PgnMove> moves;
    // Half-moves without a capture or a pawn move before the start (a FEN's own count).
    int start_quiet_plies = 0;
    // An end that the players or the clock decided; the board decides while there is none.
    Outcome decided;
    // A game read back from a file keeps its tags (the players' names among them) in place of
    // this program's, and its result as long as it ends where it ended in the file.
    std::vector<std::pair<std::string, std::string>> kept_tags{};
    std::string kept_result{};
    std::size_t kept_result_moves = 0;
    // The time limit as the TimeControl tag gives it ("900+10": seconds, and the increment);
    // empty without one.
    std::string time_control{};
};

// One move of a game played again: the position right after it, the move, and its standard
// algebraic notation in the position before it.
using ReplayVisitor =
    std::function<void(const GameState& after, const MoveRecord& move, const std::string& san)>;

// The value of a tag the game read back from a file brings along, or nullptr.
const std::string* kept_tag(const PgnGame& game, std::string_view name);

// "Anna Berg against Carl Dorn", as the game's tags name them ("?" for a name not given).
std::string players(const PgnGame& game);

// The index of the root's legal move with the move's squares and promotion (generated afresh at
// ply 0), or -1.
int find_legal_move(Position& position, const PgnMove& move);

// Plays the game again from its start on a scratch board and shows each move to visit.
void replay_game(const PgnGame& game, const ReplayVisitor& visit);

// How the game stands after its last move: decided off the board, or as the board has it.
Outcome game_outcome(const PgnGame& game);

// The whole record of a game: the tags, the moves (at most 79 characters a line), the result and
// the empty line that ends it; one entry a line, without line ends.
std::vector<std::string> pgn_lines(const PgnGame& game, const std::string& site);

class PgnFile {
  public:
    PgnFile(Console& console, PgnOutput output);

    const std::string& path() const { return output_.path; }
    // The game so far.
    const PgnGame& game() const { return game_; }

    // A game begins from the position now standing, with the half-moves without a capture or a
    // pawn move that led to it and the number of its first move (a FEN's own counters).
    void begin_game(const GameState& game, int quiet_plies = 0, int move_number = 1);
    // The game read back from a file goes on; as it stands, it is in the file already.
    void resume_game(const PgnGame& game);
    // move has just been played.
    void add_move(const MoveRecord& move);
    void mark_last_move_by_computer();
    // Taking a move back also takes back an end decided after it.
    void take_back();
    void decide(const Outcome& outcome);

    // Appends the game when it has moves and nothing has been played since it was last written.
    // Returns false when the file cannot be written; the output is then off for good.
    [[nodiscard]] bool write_game();
    // The same, but only when the game is over.
    [[nodiscard]] bool write_game_if_over();

  private:
    Console& console_;
    PgnOutput output_;
    PgnGame game_;
    bool written_ = false;
    bool output_on_;
};

}  // namespace torvex
