// The game record: every move played, written as it is played to GAME.TXT and to the printer,
// and kept as the game so far by the PGN file, which takes the games whole.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/game_state.hpp"
#include "console/move_recorder.hpp"
#include "console/pgn_file.hpp"
#include "platform/console.hpp"

namespace torvex {

inline constexpr const char* GAME_FILE_NAME = "GAME.TXT";
constexpr int GAME_FILE_CHANNEL = 1;

class GameRecord : public MoveRecorder {
  public:
    // With a PGN path every game goes to that file as well.
    explicit GameRecord(Console& console, PgnOutput pgn_output = {})
        : console_(console), pgn_file_(console, std::move(pgn_output)) {}

    void record_move(GameState& game, int index) override;
    void record_take_back(GameState& game);

    // PF on: opens GAME.TXT for appending and sets print_to_file; when it cannot be opened, one
    // message and file output stays off (returns false).
    [[nodiscard]] bool open_file_output(GameState& game);
    // Closes GAME.TXT (if open) and clears print_to_file.
    void close_file_output(GameState& game);

    // Raw writes to each output; a failure switches that output off and leaves one notice.
    void write_to_file(GameState& game, std::string_view text, bool line_end);
    void write_to_printer(GameState& game, std::string_view text, bool line_end);
    // A printer that has stopped since the last print (its command has ended) switches printing
    // off with the same notice, so that the user learns that the last moves may be lost.
    void check_printer(GameState& game);

    // The moves of the game since its start, kept whether or not a PGN file is written.
    const PgnGame& game() const { return pgn_file_.game(); }

    // A game begins from the position now standing, with the half-moves without a capture or a
    // pawn move that led to it and the number of its first move (a FEN's own counters).
    void begin_game(const GameState& game, int quiet_plies = 0, int move_number = 1);
    // A game read back from a file goes on where it stopped; the state stands at its end.
    void resume_game(const PgnGame& game);
    // The game is left (new game, new position, end of the session): it goes to the PGN file, and
    // GAME.TXT is closed when it is open.
    void leave_game(GameState& game);
    // After a move: a game that is over goes to the PGN file.
    void end_game_if_over();
    // An end decided off the board (a resignation, a draw agreed, a fallen flag) goes to the PGN
    // file.
    void decide(const Outcome& outcome);
    // The move recorded last was the computer's.
    void note_computer_move();

    // Prints, each on a line of its own, the notices of outputs switched off since the last call.
    // The command loop shows them just above its prompt, where no drawing or cleared screen that
    // follows the failure can hide them.
    void show_notices();
    bool has_notices() const { return !notices_.empty(); }

  private:
    void report_failure(const std::string& message);
    void report_pgn_failure(bool written);

    Console& console_;
    PgnFile pgn_file_;
    std::vector<std::string> notices_;
};

}  // namespace torvex
