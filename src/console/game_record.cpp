/*
 * Writes the moves of a game to a file and a printer, each of which may be off, and passes them to
 * pgn_file_ as well. An output that fails is switched off while the game goes on. Failures are not
 * printed at once but gathered in notices_ until show_notices prints them. From one call to the
 * next, record_line_open remembers whether the current line holds White's half and still waits for
 * Black's.
 */
#include "console/game_record.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "board/move_notation.hpp"

namespace torvex {

namespace {

// By piece kind; a pawn has no letter in the record.
constexpr std::array<const char*, 7> RECORD_PIECE_LETTERS{" ", " ", "R", "B", "N", "Q", "K"};

// The printer gets the same line end as the file, so both records are byte for byte alike.
constexpr const char* PRINTER_LINE_END = "\r\n";
constexpr const char* PRINTER_FAILURE = " Printer not available: printing off";

// The move number right-aligned in three places and a point.
std::string move_number(const GameState& game) {
    // Two half-moves share a number: counts 0 and 1 both give "  1.", counts 2 and 3 give "  2.".
    char text[16];
    std::snprintf(text, sizeof text, "%3d.", game.half_move_count / 2 + 1);
    return text;
}

// Called after the move is made: the piece letter comes from the to-square, so a promotion shows
// the new piece in front too (Qe7-e8Q).
std::string record_move_text(const GameState& game, const MoveRecord& move) {
    // Both castling texts are padded to six characters, the width of a move such as Ng1-f3, so
    // that the columns stay in line.
    if (move.castling == CASTLE_KING_SIDE) {
        return "  0-0 ";
    }
    if (move.castling == CASTLE_QUEEN_SIDE) {
        return " 0-0-0";
    }
    std::string text = RECORD_PIECE_LETTERS[piece_kind(game.board[move.to])];
    text += square_name(move.from);
    text += move.captured != 0 ? "x" : "-";
    text += square_name(move.to);
    if (move.promotion != 0) {
        text += RECORD_PIECE_LETTERS[move.promotion];
    }
    return text;
}

bool any_output_on(const GameState& game) {
    return game.print_to_file || game.print_to_printer;
}

std::string open_failure(FileStatus status) {
    const std::string name = GAME_FILE_NAME;
    switch (status) {
        case FileStatus::InUse:
            return " " + name + " is in use by another session: file output off";
        case FileStatus::Link:
            return " " + name + " is a link, which may lead out of this folder: file output off";
        default:
            return " Cannot open " + name + ": file output off";
    }
}

}  // namespace

// Expects the move to be made already: BLACK to move means that White has just moved. White's
// entry leaves its line open and Black's ends it. A Black move with no line open gets a line of
// its own, with the number and dots in White's place.
void GameRecord::record_move(GameState& game, int index) {
    const bool white_moved = game.side_to_move == BLACK;
    const bool line_open = game.record_line_open;
    // Read before the writes, because a write that fails switches its output off, and
    // record_line_open would then miss this move.
    const bool recording = any_output_on(game);
    const std::string move_text = record_move_text(game, game.move_list[index]);

    std::string entry;
    if (white_moved) {
        entry = move_number(game) + "   " + move_text + "\t";
    } else if (line_open) {
        entry = "   " + move_text;
    } else {
        entry = move_number(game) + "    ... \t   " + move_text;
    }
    const bool line_end = !white_moved;
    write_to_file(game, entry, line_end);
    write_to_printer(game, entry, line_end);
    if (recording) {
        game.record_line_open = white_moved;
    }
    // Done whether or not an output is on, so the PGN game has the moves that the file and the
    // printer were not given.
    pgn_file_.add_move(game.move_list[index]);
}

// Expects the position to be restored already, so the side to move is the one whose move was
// withdrawn. White's move had left its line open, and the entry ends it; Black's had ended its
// line, so a new one is begun.
void GameRecord::record_take_back(GameState& game) {
    const bool recording = any_output_on(game);
    const bool white_taken_back = game.side_to_move == WHITE;
    if (white_taken_back) {
        write_to_file(game, "   Back", true);
        write_to_printer(game, "   Back", true);
    } else {
        // Black's next move completes this line.
        const std::string entry = move_number(game) + "   Back\t";
        write_to_file(game, entry, false);
        write_to_printer(game, entry, false);
    }
    if (recording) {
        game.record_line_open = !white_taken_back;
    }
    pgn_file_.take_back();
}

bool GameRecord::open_file_output(GameState& game) {
    // Locked while it is open, so that two sessions in one folder cannot mix their records.
    const FileStatus status =
        console_.open_file(GAME_FILE_NAME, FileMode::AppendExclusive, GAME_FILE_CHANNEL);
    if (status != FileStatus::Opened) {
        game.print_to_file = false;
        report_failure(open_failure(status));
        return false;
    }
    game.print_to_file = true;
    return true;
}

void GameRecord::close_file_output(GameState& game) {
    console_.close_file(GAME_FILE_CHANNEL);
    game.print_to_file = false;
}

void GameRecord::write_to_file(GameState& game, std::string_view text, bool line_end) {
    if (!game.print_to_file) {
        return;
    }
    // After the first failure print_to_file is false, so later entries return above and the same
    // notice is not repeated for each move.
    if (!console_.file_print(GAME_FILE_CHANNEL, text, line_end)) {
        close_file_output(game);
        report_failure(std::string(" Cannot write ") + GAME_FILE_NAME + ": file output off");
    }
}

void GameRecord::write_to_printer(GameState& game, std::string_view text, bool line_end) {
    if (!game.print_to_printer) {
        return;
    }
    std::string bytes(text);
    if (line_end) {
        bytes += PRINTER_LINE_END;
    }
    if (!console_.printer_print(bytes, false)) {
        game.print_to_printer = false;
        report_failure(PRINTER_FAILURE);
    }
}

// Catches a printer that stops after printer_print has accepted its text, which the check in
// write_to_printer cannot see.
void GameRecord::check_printer(GameState& game) {
    if (game.print_to_printer && !console_.printer_still_printing()) {
        game.print_to_printer = false;
        report_failure(PRINTER_FAILURE);
    }
}

void GameRecord::begin_game(const GameState& game, int quiet_plies, int move_number) {
    pgn_file_.begin_game(game, quiet_plies, move_number);
}

void GameRecord::resume_game(const PgnGame& game) {
    pgn_file_.resume_game(game);
}

// Closes the file output but leaves the printer as it is, so the file has to be opened again for
// moves of a later game.
void GameRecord::leave_game(GameState& game) {
    report_pgn_failure(pgn_file_.write_game());
    if (game.print_to_file) {
        close_file_output(game);
    }
}

void GameRecord::end_game_if_over() {
    report_pgn_failure(pgn_file_.write_game_if_over());
}

void GameRecord::decide(const Outcome& outcome) {
    // The outcome has to be set first: end_game_if_over would otherwise find the game still in
    // play.
    pgn_file_.decide(outcome);
    end_game_if_over();
}

void GameRecord::note_computer_move() {
    pgn_file_.mark_last_move_by_computer();
}

void GameRecord::report_pgn_failure(bool written) {
    if (!written) {
        report_failure(" Cannot write " + pgn_file_.path() + ": PGN output off");
    }
}

void GameRecord::report_failure(const std::string& message) {
    notices_.push_back(message);
}

// Prints the notices in the order they arose and then empties the list, so each is shown once.
void GameRecord::show_notices() {
    for (const std::string& notice : notices_) {
        console_.print_text(notice, true);
    }
    notices_.clear();
}

}  // namespace torvex
