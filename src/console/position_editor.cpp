#include "console/position_editor.hpp"

#include <string>
#include <string_view>

#include "board/move_notation.hpp"
#include "board/position_setup.hpp"
#include "console/countdown.hpp"
#include "console/position_listing.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

// Every question but the first is shown with the question mark and a blank after it; each is
// said as well, for a player who does not look.
std::string ask(Console& console, std::string_view prompt) {
    if (!prompt.empty()) {
        console.speak(prompt);
    }
    return upper_case(console.read_line(prompt, true));
}

void clear_playing_squares(GameState& game) {
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            game.board[make_square(file, rank)] = EMPTY;
        }
    }
}

// A line such as "KE1" or ".E2"; anything after the square is ignored. False for a bad line.
bool place_piece(GameState& game, std::string_view line, int side) {
    if (line.size() < 3) {
        return false;
    }
    const int kind = kind_of_piece_letter(line[0]);
    if (kind < 0) {
        return false;
    }
    const int square = parse_square(line.substr(1, 2));
    if (square == 0) {
        return false;
    }
    const bool back_rank = square <= SQUARE_H1 || square >= SQUARE_A8;
    if (kind == PAWN && back_rank) {
        return false;
    }
    game.board[square] = static_cast<int16_t>(kind * side);
    return true;
}

// Reads placement lines for one side until an empty line.
void read_piece_placements(GameState& game, Console& console, int side) {
    for (;;) {
        const std::string line = ask(console, "");
        if (line.empty()) {
            return;
        }
        if (!place_piece(game, line, side)) {
            console.announce(" Bad Input Entered ");
        }
    }
}

// Repeats the whole placement dialogue until each side has exactly one king; the pieces placed so
// far stay, so a wrong count can be mended without starting over.
void place_pieces(GameState& game, Console& console) {
    for (;;) {
        console.speak("Clear board? (Y/N)");
        if (upper_case(console.read_line(" Clear board? (Y/N) ")) == "Y") {
            clear_playing_squares(game);
        }
        console.print_text(" White:", true);
        console.speak("White pieces, a letter and a square each, an empty line ends them");
        read_piece_placements(game, console, WHITE);
        console.print_text(" Black:", true);
        console.speak("Black pieces");
        read_piece_placements(game, console, BLACK);
        const KingCounts kings = count_kings(game);
        if (kings.white == 1 && kings.black == 1) {
            return;
        }
        console.announce("Illegal position, each side must have exactly one king");
    }
}

int ask_side_to_move(Console& console) {
    for (;;) {
        const std::string answer = ask(console, " Whose move (W/B): ");
        if (answer == "W") {
            return WHITE;
        }
        if (answer == "B") {
            return BLACK;
        }
    }
}

void ask_status(Console& console, PositionSetup& setup) {
    const std::string column = ask(console, " En passant column: ");
    if (!column.empty() && column[0] >= 'A' && column[0] <= 'H') {
        setup.en_passant_file = column[0] - 'A' + 1;
    }
    setup.black_king_side = ask(console, " Black 0-0 legal (Y/N)  : ") != "N";
    setup.black_queen_side = ask(console, " Black 0-0-0 legal (Y/N): ") != "N";
    setup.white_king_side = ask(console, " White 0-0 legal (Y/N)    : ") != "N";
    setup.white_queen_side = ask(console, " White 0-0-0 legal (Y/N)  : ") != "N";
}

}  // namespace

void edit_position(GameState& game, Console& console, GameRecord& record) {
    record.leave_game(game);
    place_pieces(game, console);
    PositionSetup setup;
    setup.side_to_move = ask_side_to_move(console);
    if (ask(console, " Change the status (Y/N): ") == "Y") {
        ask_status(console, setup);
    }
    establish_position(game, setup);
    // The game goes on from the new position: neither over nor with a mate announced, and with
    // the whole time on each clock.
    game.game_finished = false;
    game.mate_announced = false;
    reset_countdown(game);
    record.begin_game(game);
    list_position_to_printer(game, record);
}

}  // namespace torvex
