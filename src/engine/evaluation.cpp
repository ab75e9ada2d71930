#include "engine/evaluation.hpp"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "board/attack.hpp"
#include "board/piece_sets.hpp"

namespace torvex {

// Laid out by square: ten entries per board row, the border columns and rows hold 0.
constexpr std::array<int, 99> CENTRE_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 4,  4,  8,  12, 12, 8,  4,  4,  0,  // rank 1
    0, 4,  8,  12, 16, 16, 12, 8,  4,  0,  // rank 2
    0, 8,  12, 16, 20, 20, 16, 12, 8,  0,  // rank 3
    0, 12, 16, 20, 24, 24, 20, 16, 12, 0,  // rank 4
    0, 12, 16, 20, 24, 24, 20, 16, 12, 0,  // rank 5
    0, 8,  8,  16, 20, 20, 16, 8,  8,  0,  // rank 6
    0, 4,  8,  12, 16, 16, 12, 8,  4,  0,  // rank 7
    0, 4,  0,  8,  12, 12, 8,  0,  4,      // rank 8
};

constexpr std::array<int, 89> WHITE_PAWN_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  // rank 1
    0, 4,  4,  0,  0,  0,  6,  6,  6,  0,  // rank 2
    0, 6,  6,  8,  8,  8,  4,  6,  6,  0,  // rank 3
    0, 8,  8,  16, 22, 22, 4,  4,  4,  0,  // rank 4
    0, 10, 10, 20, 26, 26, 10, 10, 10, 0,  // rank 5
    0, 12, 12, 22, 28, 28, 14, 14, 14, 0,  // rank 6
    0, 18, 18, 28, 32, 32, 20, 20, 20,     // rank 7
};

constexpr std::array<int, 89> BLACK_PAWN_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  // rank 1
    0, 18, 18, 28, 32, 32, 20, 20, 20, 0,  // rank 2
    0, 12, 12, 22, 28, 28, 14, 14, 14, 0,  // rank 3
    0, 10, 10, 20, 26, 26, 10, 10, 10, 0,  // rank 4
    0, 8,  8,  16, 22, 22, 4,  4,  4,  0,  // rank 5
    0, 6,  6,  8,  8,  8,  4,  6,  6,  0,  // rank 6
    0, 4,  4,  0,  0,  0,  6,  6,  6,      // rank 7
};

namespace {

constexpr int PAWN_ENDING_MATERIAL = 0;
constexpr int ROW_OF_RANK_1 = 2;
constexpr int ROW_OF_RANK_8 = 9;
constexpr int SQUARE_D3 = 44, SQUARE_E3 = 45, SQUARE_D6 = 74, SQUARE_E6 = 75;
constexpr int LAST_SQUARE_OF_RANK_2 = 38;   // rooks on ranks 1 and 2 trouble the white king
constexpr int FIRST_SQUARE_OF_RANK_7 = 81;  // rooks on ranks 7 and 8 trouble the black king

// Row and file of every mailbox square, looked up instead of divided out at every node.
struct SquareCoordinates {
    std::array<int8_t, BOARD_SIZE> row{};
    std::array<int8_t, BOARD_SIZE> file{};
};

constexpr SquareCoordinates make_coordinates() {
    SquareCoordinates c;
    for (int s = 0; s < BOARD_SIZE; ++s) {
        c.row[s] = static_cast<int8_t>(s / 10);
        c.file[s] = static_cast<int8_t>(s % 10);
    }
    return c;
}

constexpr SquareCoordinates COORDINATES = make_coordinates();

constexpr int board_row(int square) {
    return COORDINATES.row[square];
}
constexpr int file_of(int square) {
    return COORDINATES.file[square];
}

constexpr int king_distance(int a, int b) {
    const int rows = board_row(a) - board_row(b);
    const int files = file_of(a) - file_of(b);
    return (rows < 0 ? -rows : rows) + (files < 0 ? -files : files);
}

constexpr bool is_black_piece(int code) {
    return code < 0;
}
constexpr bool is_white_piece(int code) {
    return code > 0 && code != OFF_BOARD;
}

// A pawn beyond the tables' last row (only an edited position can put one there) gets 0.
template <std::size_t N>
int pawn_table_value(const std::array<int, N>& table, int square) {
    return square < static_cast<int>(N) ? table[square] : 0;
}

int development(const GameState& state, int side, int non_pawn) {
    constexpr int FULLY_DEVELOPED = 6;
    if (non_pawn <= OPENING_MATERIAL) {
        return FULLY_DEVELOPED;
    }
    const int home = side == WHITE ? SQUARE_A1 : SQUARE_A8;
    int count = state.has_castled[side];
    for (const int offset : {1, 2, 5, 6}) {  // b, c, f and g files
        if (state.touch_count[home + offset] > 0) {
            ++count;
        }
    }
    return count;
}

// The pawn attack counts and the pawns and rooks on each file, from the piece sets.
void count_pawns_and_rooks(GameState& state) {
    state.pawn_attacks.fill({});
    state.pawns_on_file.fill({});
    state.rooks_on_file.fill({});
    for_each_square(pieces_of(state, PAWN), [&](int s) {
        ++state.pawn_attacks[s + 9].white;
        ++state.pawn_attacks[s + 11].white;
        ++state.pawns_on_file[file_of(s)].white;
    });
    for_each_square(pieces_of(state, -PAWN), [&](int s) {
        ++state.pawn_attacks[s - 9].black;
        ++state.pawn_attacks[s - 11].black;
        ++state.pawns_on_file[file_of(s)].black;
    });
    for_each_square(pieces_of(state, ROOK),
                    [&](int s) { ++state.rooks_on_file[file_of(s)].white; });
    for_each_square(pieces_of(state, -ROOK),
                    [&](int s) { ++state.rooks_on_file[file_of(s)].black; });
}

// The rooks and queens that set their side's attacking flag when the scan reaches them: in the
// endgame all rooks, and the queens of a side developed enough for its queen term to get that far.
struct FlagSetters {
    uint64_t white = 0;
    uint64_t black = 0;
};

struct AttackingFlags {
    int white;
    int black;
};

// One evaluation's running totals; the positional sum is kept from white's view.
struct Evaluation {
    GameState& state;
    int non_pawn;
    int white_development;
    int black_development;
    FlagSetters flag_setters{};
    int sum = 0;
    int white_bishops = 0;
    int black_bishops = 0;
    int white_rooks_on_ranks_7_and_8 = 0;
    int black_rooks_on_ranks_1_and_2 = 0;
};

FlagSetters flag_setters(const GameState& state, int non_pawn, int white_development,
                         int black_development) {
    if (non_pawn >= ENDGAME_MATERIAL) {
        return {};
    }
    return {pieces_of(state, ROOK) | (white_development >= 4 ? pieces_of(state, QUEEN) : 0),
            pieces_of(state, -ROOK) | (black_development >= 5 ? pieces_of(state, -QUEEN) : 0)};
}

// The flags as the scan leaves them once it has passed the squares in passed: the setter met last
// decides, and with none met the flags keep the values earlier evaluations left.
AttackingFlags flags_after(const Evaluation& e, uint64_t passed) {
    const uint64_t met = (e.flag_setters.white | e.flag_setters.black) & passed;
    if (met == 0) {
        return {e.state.white_attacking, e.state.black_attacking};
    }
    const uint64_t last = uint64_t{1} << (63 - std::countl_zero(met));
    return (e.flag_setters.white & last) != 0 ? AttackingFlags{1, 0} : AttackingFlags{0, 1};
}

// The squares the scan has passed when it reaches this one.
uint64_t squares_before(int square) {
    return square_bit(square) - 1;
}

// A king that lost its castling rights without castling, its pawn shield, and enemy rooks on
// open files beside it; in the endgame it heads for the centre and the attacking side's king
// closes in.
void white_king_term(Evaluation& e, int s) {
    GameState& state = e.state;
    const int centre = CENTRE_TABLE[s];
    if (e.non_pawn < ENDGAME_MATERIAL) {
        e.sum += centre / 3;
        if (flags_after(e, squares_before(s)).white == 1) {
            e.sum -= 3 * king_distance(state.black_king_square, s);
        }
        return;
    }
    if (state.has_castled[WHITE] == 0 &&
        (state.touch_count[SQUARE_E1] > 0 ||
         (state.touch_count[SQUARE_H1] > 0 && state.touch_count[SQUARE_A1] > 0))) {
        e.sum -= 35;
    }
    e.sum -= 4 * centre;
    const int file = file_of(s);
    for (int d = -1; d <= 1; ++d) {
        if (state.board[s + 10 + d] == PAWN) {
            e.sum += 15;
        }
        if (state.board[s + 20 + d] == PAWN) {
            e.sum += 6;
        }
        if (state.pawns_on_file[file + d].black == 0 && state.rooks_on_file[file + d].black > 0) {
            e.sum -= 6;
        }
    }
}

void black_king_term(Evaluation& e, int s) {
    GameState& state = e.state;
    const int centre = CENTRE_TABLE[s];
    if (e.non_pawn < ENDGAME_MATERIAL) {
        e.sum -= centre / 3;
        if (flags_after(e, squares_before(s)).black == 1) {
            e.sum += 3 * king_distance(state.white_king_square, s);
        }
        // The opposition in a pawn ending: the kings one square apart on a file or a rank.
        const int gap = std::abs(s - state.white_king_square);
        if (e.non_pawn == PAWN_ENDING_MATERIAL && (gap == 20 || gap == 2)) {
            e.sum += state.side_to_move == WHITE ? -30 : 30;
        }
        return;
    }
    if (state.has_castled[BLACK] == 0 &&
        (state.touch_count[SQUARE_E8] > 0 ||
         (state.touch_count[SQUARE_H8] > 0 && state.touch_count[SQUARE_A8] > 0))) {
        e.sum += 35;
    }
    e.sum += 4 * centre;
    const int file = file_of(s);
    for (int d = -1; d <= 1; ++d) {
        if (state.board[s - 10 + d] == -PAWN) {
            e.sum -= 15;
        }
        if (state.board[s - 20 + d] == -PAWN) {
            e.sum -= 6;
        }
        if (state.pawns_on_file[file + d].white == 0 && state.rooks_on_file[file + d].white > 0) {
            e.sum += 6;
        }
    }
}

// An early queen sortie is discouraged; in the endgame the queen closes in on the enemy king.
void white_queen_term(Evaluation& e, int s) {
    if (e.white_development < 4) {
        if (s == SQUARE_D1) {
            e.sum += 15;
        }
    } else if (e.non_pawn < ENDGAME_MATERIAL) {
        e.sum -= 2 * king_distance(e.state.black_king_square, s);
    }
}

void black_queen_term(Evaluation& e, int s) {
    if (e.black_development < 5) {
        if (s == SQUARE_D8) {
            e.sum -= 15;
        }
    } else if (e.non_pawn < ENDGAME_MATERIAL) {
        e.sum += 2 * king_distance(e.state.white_king_square, s);
    }
}

// A bishop in front of its own centre pawn blocks it.
void white_bishop_term(Evaluation& e, int s) {
    if ((s == SQUARE_D3 || s == SQUARE_E3) && e.state.board[s - 10] == PAWN) {
        e.sum -= 30;
    } else {
        if (e.white_development < 5) {
            e.sum += CENTRE_TABLE[s] / 2;
        }
        if (e.non_pawn > OPENING_MATERIAL && board_row(s) == ROW_OF_RANK_1) {
            e.sum -= 5;
        }
    }
    ++e.white_bishops;
}

void black_bishop_term(Evaluation& e, int s) {
    if ((s == SQUARE_D6 || s == SQUARE_E6) && e.state.board[s + 10] == -PAWN) {
        e.sum += 35;
    } else {
        if (e.black_development < 6) {
            e.sum -= CENTRE_TABLE[s];
        }
        if (e.non_pawn > OPENING_MATERIAL && board_row(s) == ROW_OF_RANK_8) {
            e.sum += 10;
        }
    }
    ++e.black_bishops;
}

// Rooks like the centre files, more so when they are half open or open.
void white_rook_term(Evaluation& e, int s) {
    GameState& state = e.state;
    if (e.non_pawn < ENDGAME_MATERIAL) {
        return;  // the flag it sets is found by flags_after
    }
    if (s >= FIRST_SQUARE_OF_RANK_7) {
        ++e.white_rooks_on_ranks_7_and_8;
    }
    const int file = file_of(s);
    if (file >= 3 && file <= 5) {
        e.sum += 2;
        if (state.pawns_on_file[file].black == 0) {
            e.sum += 6;
            if (state.pawns_on_file[file].white == 0) {
                e.sum += 3;
            }
        }
    }
}

void black_rook_term(Evaluation& e, int s) {
    GameState& state = e.state;
    if (e.non_pawn < ENDGAME_MATERIAL) {
        return;
    }
    if (s <= LAST_SQUARE_OF_RANK_2) {
        ++e.black_rooks_on_ranks_1_and_2;
    }
    const int file = file_of(s);
    if (file >= 3 && file <= 5) {
        e.sum -= 2;
        if (state.pawns_on_file[file].white == 0) {
            e.sum -= 6;
            if (state.pawns_on_file[file].black == 0) {
                e.sum -= 3;
            }
        }
    }
}

int white_pawn_value(const GameState& state, int non_pawn, int square, int row, int file,
                     int development) {
    const auto& on_file = state.pawns_on_file;
    const auto& attacks = state.pawn_attacks;
    const int front = square + 10;
    int v;

    if (non_pawn > ENDGAME_MATERIAL) {
        v = pawn_table_value(WHITE_PAWN_TABLE, square);
        if (development < 4) {
            if (file == 2 || (file == 3 && row == 4)) {
                v -= 15;
            } else if (file >= 4 && file <= 6) {
                v += 30;
                if (row > 4) {
                    v += 20;
                }
            }
        }
    } else {
        v = 5 * row;
    }

    if (on_file[file - 1].white == 0 && on_file[file + 1].white == 0) {
        v -= 6;
        if (on_file[file].white > 1) {
            v -= 6;
        }
    }
    if (on_file[file].white > 1) {
        v -= 7;
    }
    if (attacks[square].white > 0) {
        v += (row + 1) / 2 - 1;
    } else if (attacks[front].white > 0) {
        v += (row + 1) / 2;
    }

    if (on_file[file].black > 0) {
        return v;
    }
    if (attacks[square].white == 0 && attacks[front].black > attacks[front].white) {
        v -= 10;
        if (state.rooks_on_file[file].black > 0) {
            v -= 8;
        }
        return v;
    }
    for (int x = square; x <= 78; x += 10) {
        if (attacks[x].black > 0) {
            return v;
        }
    }

    const bool supported = attacks[square].white > 0 || attacks[front].white > 0;
    if (non_pawn < ENDGAME_MATERIAL) {
        v += 16 * row;
        if (state.rooks_on_file[file].white > 0) {
            v += 2 * row;
        }
        if (state.rooks_on_file[file].black > 0) {
            v -= 2 * row;
        }
        if (non_pawn == PAWN_ENDING_MATERIAL) {
            v += 8 * row;
        }
        if (supported) {
            v += 4 * row;
        }
        if (is_black_piece(state.board[front]) && attacks[front].white == 0) {
            v -= 4 * row;
        }
    } else {
        v += 8 * row;
        if (supported) {
            v += 2 * row;
        }
    }
    return v;
}

int black_pawn_value(const GameState& state, int non_pawn, int square, int row, int file,
                     int development) {
    const auto& on_file = state.pawns_on_file;
    const auto& attacks = state.pawn_attacks;
    const int front = square - 10;
    const int r = 11 - row;
    int v;

    if (non_pawn > ENDGAME_MATERIAL) {
        v = pawn_table_value(BLACK_PAWN_TABLE, square);
        if (development < 4) {
            if (r == 4 && (file == 1 || file == 4)) {
                v += 20;
            } else if (r == 5 && (file == 3 || file == 5)) {
                v += 35;
            }
        }
    } else {
        v = 5 * r;
    }

    if (on_file[file - 1].black == 0 && on_file[file + 1].black == 0) {
        v -= 6;
        if (on_file[file].black > 1) {
            v -= 6;
        }
    }
    if (on_file[file].black > 1) {
        v -= 7;
    }
    if (attacks[square].black > 0) {
        v += (r + 1) / 2 - 1;
    } else if (attacks[front].black > 0) {
        v += (r + 1) / 2;
    }

    if (on_file[file].white > 0) {
        return v;
    }
    if (attacks[square].black == 0 && attacks[front].white > attacks[front].black) {
        v -= 10;
        if (state.rooks_on_file[file].white > 0) {
            v -= 8;
        }
        return v;
    }
    for (int x = square; x >= 41; x -= 10) {
        if (attacks[x].white > 0) {
            return v;
        }
    }

    const bool supported = attacks[square].black > 0 || attacks[front].black > 0;
    if (non_pawn < ENDGAME_MATERIAL) {
        v += 16 * r;
        if (state.rooks_on_file[file].black > 0) {
            v += 2 * r;
        }
        if (state.rooks_on_file[file].white > 0) {
            v -= 2 * r;
        }
        if (non_pawn == PAWN_ENDING_MATERIAL) {
            v += 8 * r;
        }
        if (supported) {
            v += 4 * r;
        }
        if (is_white_piece(state.board[front]) && attacks[front].black == 0) {
            v -= 4 * r;
        }
    } else {
        v += 8 * r;
        if (supported) {
            v += 2 * r;
        }
    }
    return v;
}

// Every term but the kings' adds to the sum alone, so the pieces are taken kind by kind; the
// king terms find the attacking flags as the scan in board order would have left them.
void piece_terms(Evaluation& e) {
    GameState& state = e.state;
    int pawns = 0;
    for_each_square(pieces_of(state, PAWN), [&](int s) {
        e.sum +=
            white_pawn_value(state, e.non_pawn, s, board_row(s), file_of(s), e.white_development);
        ++pawns;
    });
    for_each_square(pieces_of(state, -PAWN), [&](int s) {
        e.sum -=
            black_pawn_value(state, e.non_pawn, s, board_row(s), file_of(s), e.black_development);
        ++pawns;
    });
    state.pawn_count = pawns;
    for_each_square(pieces_of(state, KNIGHT), [&](int s) { e.sum += CENTRE_TABLE[s] / 2; });
    for_each_square(pieces_of(state, -KNIGHT), [&](int s) { e.sum -= CENTRE_TABLE[s]; });
    for_each_square(pieces_of(state, BISHOP), [&](int s) { white_bishop_term(e, s); });
    for_each_square(pieces_of(state, -BISHOP), [&](int s) { black_bishop_term(e, s); });
    for_each_square(pieces_of(state, ROOK), [&](int s) { white_rook_term(e, s); });
    for_each_square(pieces_of(state, -ROOK), [&](int s) { black_rook_term(e, s); });
    for_each_square(pieces_of(state, QUEEN), [&](int s) { white_queen_term(e, s); });
    for_each_square(pieces_of(state, -QUEEN), [&](int s) { black_queen_term(e, s); });
    for_each_square(pieces_of(state, KING), [&](int s) { white_king_term(e, s); });
    for_each_square(pieces_of(state, -KING), [&](int s) { black_king_term(e, s); });
    const AttackingFlags flags = flags_after(e, ~uint64_t{0});
    state.white_attacking = flags.white;
    state.black_attacking = flags.black;
}

bool drawn_by_lack_of_material(int pawn_count, int non_pawn, int material) {
    return pawn_count == 0 &&
           (non_pawn <= 325 || non_pawn == 640 || (non_pawn <= 650 && std::abs(material) < 100));
}

// The pair of bishops, and rooks on the seventh rank when the enemy king sits on its back ranks.
int bishop_and_rook_bonuses(const Evaluation& e) {
    int bonus = 0;
    if (e.white_bishops >= 2) {
        bonus += 15;
    }
    if (e.black_bishops >= 2) {
        bonus -= 15;
    }
    if (e.white_rooks_on_ranks_7_and_8 > 0 && e.state.black_king_square >= FIRST_SQUARE_OF_RANK_7) {
        bonus += 10;
        if (e.white_rooks_on_ranks_7_and_8 > 1) {
            bonus += 25;
        }
    }
    if (e.black_rooks_on_ranks_1_and_2 > 0 && e.state.white_king_square <= LAST_SQUARE_OF_RANK_2) {
        bonus -= 10;
        if (e.black_rooks_on_ranks_1_and_2 > 1) {
            bonus -= 25;
        }
    }
    return bonus;
}

}  // namespace

void scan_pawn_structure(GameState& state) {
    count_pawns_and_rooks(state);
}

int evaluate_white_pawn(const GameState& state, int square, int row, int file, int development) {
    return white_pawn_value(state, state.non_pawn_material[state.ply], square, row, file,
                            development);
}

int evaluate_black_pawn(const GameState& state, int square, int row, int file, int development) {
    return black_pawn_value(state, state.non_pawn_material[state.ply], square, row, file,
                            development);
}

int evaluate(GameState& state) {
    const int ply = state.ply;
    const int side = state.side_to_move;
    const int enemy_king = side == WHITE ? state.black_king_square : state.white_king_square;
    const int own_king = side == WHITE ? state.white_king_square : state.black_king_square;
    if (square_attacked(state, enemy_king, side) == 1) {
        return MATE_VALUE - ply;
    }
    state.in_check = square_attacked(state, own_king, -side);

    const int material = state.material_balance[ply];
    const int non_pawn = state.non_pawn_material[ply];
    count_pawns_and_rooks(state);

    const int white_development = development(state, WHITE, non_pawn);
    const int black_development = development(state, BLACK, non_pawn);
    Evaluation e{state, non_pawn, white_development, black_development,
                 flag_setters(state, non_pawn, white_development, black_development)};
    piece_terms(e);

    if (drawn_by_lack_of_material(state.pawn_count, non_pawn, material)) {
        return 0;
    }
    e.sum += bishop_and_rook_bonuses(e);
    if (side == BLACK) {
        e.sum = -e.sum;
    }
    return e.sum + material;
}

}  // namespace torvex
