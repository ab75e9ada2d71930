// Drawing the position in letters (small) or in code page 437 block graphics (big).
#include "console/board_display.hpp"

#include <string>
#include <string_view>

#include "board/move_notation.hpp"

namespace torvex {

namespace {

// By the sign of the piece code: black, empty, white.
constexpr const char* COLOUR_MARKS = "..*";

// Code page 437 bytes of the big drawing.
constexpr char LIGHT_SHADE = '\xB0';
constexpr std::string_view ROOK_HEAD = "\xBFR\xDA";
constexpr std::string_view BISHOP_HEAD = "/B\\";
constexpr std::string_view WHITE_KNIGHT_HEAD = "\x11N\x10";
constexpr std::string_view BLACK_KNIGHT_HEAD = "<N>";
constexpr std::string_view QUEEN_HEAD = "\xB3Q\xB3";
constexpr std::string_view KING_HEAD = "\xB3\xC5\xB3";
constexpr std::string_view WHITE_BODY = "\xB3\xDB\xB3";
constexpr std::string_view BLACK_PAWN_BODY = "\xB3^\xB3";
constexpr std::string_view BLACK_BODY = "\xB3\xF9\xB3";
// The middle of a cell line that shows nothing but the square's fill.
constexpr std::string_view FILL_ONLY = "";

constexpr int CELL_WIDTH = 5;
constexpr int CELLS_LEFT_COLUMN = 5;

// The k-th rank and file from the top left (k = 0..7) in the orientation being drawn.
struct Orientation {
    bool normal;
    int rank(int k) const { return normal ? 8 - k : k + 1; }
    int file(int k) const { return normal ? k + 1 : 8 - k; }
};

int sign_index(int piece) {
    return piece < 0 ? 0 : (piece == 0 ? 1 : 2);
}

// The file letters under the drawing, each after its gap, then the drawing's two closing line ends.
void print_file_letters(Console& console, Orientation orientation, std::string_view indent,
                        std::string_view gap) {
    console.print_text(indent);
    for (int j = 0; j < 8; ++j) {
        console.print_text(std::string(gap) + file_letter(orientation.file(j)));
    }
    console.print_text("", true);
    console.print_text("", true);
}

void draw_small(const GameState& game, Console& console, Orientation orientation) {
    for (int k = 0; k < 8; ++k) {
        const int rank = orientation.rank(k);
        console.print_text("", true);
        console.print_number(rank);
        console.print_text("  ");
        for (int j = 0; j < 8; ++j) {
            const int piece = game.board[make_square(orientation.file(j), rank)];
            const char square_text[] = {COLOUR_MARKS[sign_index(piece)],
                                        PIECE_LETTERS[piece_kind(piece)], ' '};
            console.print_text(std::string_view(square_text, 3));
        }
    }
    console.print_text("", true);
    print_file_letters(console, orientation, "    ", "  ");
}

std::string_view cell_head(int piece) {
    switch (piece_kind(piece)) {
        case EMPTY:
        case PAWN:
            return FILL_ONLY;
        case ROOK:
            return ROOK_HEAD;
        case BISHOP:
            return BISHOP_HEAD;
        case KNIGHT:
            return piece > 0 ? WHITE_KNIGHT_HEAD : BLACK_KNIGHT_HEAD;
        case KING:
            return KING_HEAD;
        default:
            return QUEEN_HEAD;
    }
}

std::string_view cell_body(int piece) {
    if (piece == EMPTY) {
        return FILL_ONLY;
    }
    if (piece > 0) {
        return WHITE_BODY;
    }
    return piece_kind(piece) == PAWN ? BLACK_PAWN_BODY : BLACK_BODY;
}

void print_cell_line(Console& console, int shade, std::string_view middle) {
    print_square_fill(console, shade);
    if (middle.empty()) {
        for (int i = 0; i < CELL_WIDTH - 2; ++i) {
            print_square_fill(console, shade);
        }
    } else {
        console.print_text(middle);
    }
    print_square_fill(console, shade);
}

int toggled_shade(int shade) {
    return shade == 1 ? 0 : 1;
}

// One screen row of a rank: the cells' top lines (heads) or their bottom lines (bodies). The
// shade is toggled before each square and returned as it stands after the eighth.
int draw_rank_row(const GameState& game, Console& console, Orientation orientation, int rank,
                  int square_shade, bool heads) {
    for (int j = 0; j < 8; ++j) {
        square_shade = toggled_shade(square_shade);
        const int piece = game.board[make_square(orientation.file(j), rank)];
        print_cell_line(console, square_shade, heads ? cell_head(piece) : cell_body(piece));
    }
    return square_shade;
}

// The shade is toggled once per rank and once per square, nine times a rank, so that the
// squares whose file and rank numbers add up to an even number stay dark in both orientations.
// A rank is drawn row by row rather than cell by cell: the picture is the same, and plain output,
// which follows the order of printing, shows the board as it looks.
void draw_big(const GameState& game, Console& console, Orientation orientation) {
    int square_shade = 0;
    for (int k = 0; k < 8; ++k) {
        const int rank = orientation.rank(k);
        square_shade = toggled_shade(square_shade);
        console.print_text("", true);
        console.print_number(rank);
        console.print_text(" ");
        draw_rank_row(game, console, orientation, rank, square_shade, true);
        console.print_text("", true);
        console.move_cursor(console.cursor_row(), CELLS_LEFT_COLUMN);
        square_shade = draw_rank_row(game, console, orientation, rank, square_shade, false);
    }
    console.print_text("", true);
    console.print_text("", true);
    print_file_letters(console, orientation, "  ", "    ");
}

}  // namespace

void print_square_fill(Console& console, int shade) {
    console.print_text(shade == 1 ? std::string_view(" ") : std::string_view(&LIGHT_SHADE, 1));
}

void draw_board(const GameState& game, Console& console) {
    const Orientation orientation{game.white_at_bottom};
    console.move_cursor(1, 1);
    if (game.small_board) {
        draw_small(game, console, orientation);
    } else {
        draw_big(game, console, orientation);
    }
}

void draw_board_in_passing(const GameState& game, Console& console) {
    if (!console.brief() || game.show_board) {
        draw_board(game, console);
    }
}

}  // namespace torvex
