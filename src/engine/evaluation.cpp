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
constexpr int pawn_table_value(const std::array<int, N>& table, int square) {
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

constexpr uint64_t RANKS_1_TO_6 = (uint64_t{1} << 48) - 1;
constexpr uint64_t RANKS_3_TO_8 = ~((uint64_t{1} << 16) - 1);

constexpr uint64_t file_squares(int file) {
    return FILE_A_SQUARES << (file - 1);
}

// Bit f set for every file f that holds a square of the set.
constexpr uint32_t files_of(uint64_t set) {
    set |= set >> 32;
    set |= set >> 16;
    set |= set >> 8;
    return static_cast<uint32_t>(set & 0xFF) << 1;
}

// Every square above a square of the set, on its file.
constexpr uint64_t squares_above(uint64_t set) {
    set <<= 8;
    set |= set << 8;
    set |= set << 16;
    set |= set << 32;
    return set;
}

template <int Side>
inline void set_piece_files(SidePawnStructure& structure, const GameState& state) {
    structure.pawn_files = files_of(pieces_of(state, Side * PAWN));
    structure.rook_files = files_of(pieces_of(state, Side * ROOK));
}

// A pawn strikes the squares beside the one in front of it, so a side's attacks are the squares
// with its pawns beside them, moved one rank forward. The files are left as they stand, since
// every evaluation sets them before it asks for the rest.
template <int Side>
inline void set_pawn_attacks(SidePawnStructure& structure, const GameState& state) {
    const uint64_t pawns = pieces_of(state, Side * PAWN);
    const uint64_t pawn_on_left = (pawns & ~FILE_H_SQUARES) << 1;
    const uint64_t pawn_on_right = (pawns & ~FILE_A_SQUARES) >> 1;
    structure.beside = pawn_on_left | pawn_on_right;
    structure.beside_twice = pawn_on_left & pawn_on_right;
    structure.attacked = Side == WHITE ? structure.beside << 8 : structure.beside >> 8;
    structure.doubled_files = files_of(pawns & squares_above(pawns));
}

template <int Side>
inline SidePawnStructure side_pawn_structure(const GameState& state) {
    SidePawnStructure structure;
    set_piece_files<Side>(structure, state);
    set_pawn_attacks<Side>(structure, state);
    return structure;
}

void build_pawn_structure(GameState& state) {
    state.pawn_structure.white = side_pawn_structure<WHITE>(state);
    state.pawn_structure.black = side_pawn_structure<BLACK>(state);
}

// The positional values of the pieces by bit index, from white's view, worked out once from the
// square tables so that a piece costs one load. Knights, and bishops while their side develops,
// share the minor piece values.
struct PieceSquareValues {
    std::array<int8_t, 64> white_minor{};
    std::array<int8_t, 64> black_minor{};
    std::array<int8_t, 64> centre{};
};

constexpr PieceSquareValues make_piece_square_values() {
    PieceSquareValues values;
    for (int b = 0; b < 64; ++b) {
        const int centre = CENTRE_TABLE[square_of_bit(b)];
        values.white_minor[b] = static_cast<int8_t>(centre / 2);
        values.black_minor[b] = static_cast<int8_t>(-centre);
        values.centre[b] = static_cast<int8_t>(centre);
    }
    return values;
}

constexpr PieceSquareValues PIECE_SQUARE_VALUES = make_piece_square_values();

template <typename Values>
int sum_of_values(uint64_t set, const Values& values) {
    int sum = 0;
    for (; set != 0; set &= set - 1) {
        sum += values[std::countr_zero(set)];
    }
    return sum;
}

constexpr bool at_least_two(uint64_t set) {
    return (set & (set - 1)) != 0;
}

constexpr uint64_t bits_of(int a, int b) {
    return square_bit(a) | square_bit(b);
}

// One evaluation's stage and development, the inputs of every piece term.
struct Evaluation {
    GameState& state;
    int non_pawn;
    int white_development;
    int black_development;
};

constexpr int count_of(uint64_t set) {
    int count = 0;
    for (; set != 0; set &= set - 1) {
        ++count;
    }
    return count;
}

constexpr uint64_t RANK_1_SQUARES = 0xFF;
constexpr uint64_t RANK_8_SQUARES = RANK_1_SQUARES << 56;

// Knights and bishops like the centre while their side develops, so both are summed in one
// pass; a bishop in front of its own centre pawn blocks it instead; in the opening a bishop
// still at home counts; the pair of bishops.
int minor_piece_terms(const Evaluation& e) {
    const GameState& state = e.state;
    const PieceSquareValues& v = PIECE_SQUARE_VALUES;
    const uint64_t white_bishops = pieces_of(state, BISHOP);
    const uint64_t black_bishops = pieces_of(state, -BISHOP);
    const uint64_t white_blocked =
        white_bishops & bits_of(SQUARE_D3, SQUARE_E3) & pieces_of(state, PAWN) << 8;
    const uint64_t black_blocked =
        black_bishops & bits_of(SQUARE_D6, SQUARE_E6) & pieces_of(state, -PAWN) >> 8;
    const uint64_t white_courting = e.white_development < 5 ? white_bishops & ~white_blocked : 0;
    const uint64_t black_courting = e.black_development < 6 ? black_bishops & ~black_blocked : 0;
    int sum = sum_of_values(pieces_of(state, KNIGHT) | white_courting, v.white_minor) +
              sum_of_values(pieces_of(state, -KNIGHT) | black_courting, v.black_minor);
    if ((white_blocked | black_blocked) != 0) {
        sum += 35 * count_of(black_blocked) - 30 * count_of(white_blocked);
    }
    if (e.non_pawn > OPENING_MATERIAL) {
        sum += 10 * count_of(black_bishops & RANK_8_SQUARES) -
               5 * count_of(white_bishops & RANK_1_SQUARES);
    }
    if (at_least_two(white_bishops)) {
        sum += 15;
    }
    if (at_least_two(black_bishops)) {
        sum -= 15;
    }
    return sum;
}

// The squares of a white king's pawn shield, up to three squares one and two ranks ahead of
// it: the pawns shifted down by shift and masked by squares hold the nearer rank in bits 0 to 2
// and the farther in bits 8 to 10, so one shift reads all six. A black king's shield is read on
// the board turned upside down.
struct ShieldSquares {
    uint8_t shift = 0;
    uint16_t squares = 0;  // 0 on the last rank, which has no rank ahead
};

constexpr ShieldSquares shield_squares(int b) {
    if (b >= 56) {
        return {};
    }
    const int file = b % 8 + 1;
    const int low = file > 1 ? b + 7 : b + 8;
    const int high = file < 8 ? b + 9 : b + 8;
    const int pattern = (1 << (high - low + 1)) - 1;
    const int farther = b < 48 ? pattern << 8 : 0;
    return {static_cast<uint8_t>(low), static_cast<uint16_t>(pattern | farther)};
}

constexpr std::array<ShieldSquares, 64> make_king_shield() {
    std::array<ShieldSquares, 64> shield{};
    for (int b = 0; b < 64; ++b) {
        shield[b] = shield_squares(b);
    }
    return shield;
}

constexpr std::array<ShieldSquares, 64> KING_SHIELD = make_king_shield();

// What a king's shelter is worth by three patterns of three bits: its shield pawns on the next
// rank, those on the rank after, and the files beside it open to enemy rooks; one lookup then
// counts all nine squares and files.
constexpr std::array<int8_t, 512> make_shelter_values() {
    std::array<int8_t, 512> values{};
    for (int pattern = 0; pattern < 512; ++pattern) {
        const int next = std::popcount(static_cast<unsigned>(pattern & 7));
        const int second = std::popcount(static_cast<unsigned>(pattern >> 3 & 7));
        const int open = std::popcount(static_cast<unsigned>(pattern >> 6));
        values[pattern] = static_cast<int8_t>(15 * next + 6 * second - 6 * open);
    }
    return values;
}

constexpr std::array<int8_t, 512> SHELTER_VALUES = make_shelter_values();

// A king's pawn shield less the enemy rooks on open files beside it, from its own side's view,
// with the pawns and the king's bit index as white sees them. Bit f of the file sets stands for
// file f, so the king's file less one is its bit index's file.
inline int king_shelter(uint64_t own_pawns, const SidePawnStructure& enemy, int b) {
    const ShieldSquares shield = KING_SHIELD[b];
    const uint32_t open_for_rooks = enemy.rook_files & ~enemy.pawn_files;
    const uint64_t ranks = own_pawns >> shield.shift & shield.squares;
    const uint64_t pattern = ((ranks | ranks >> 5) & 0x3F) | uint64_t{open_for_rooks >> (b % 8) & 7}
                                                                 << 6;
    return SHELTER_VALUES[pattern];
}

// A king that lost its castling rights without castling.
bool lost_castling(const GameState& state, int side, int home) {
    const auto& touched = state.touch_count;
    return state.has_castled[side] == 0 &&
           (touched[home + 4] > 0 || (touched[home + 7] > 0 && touched[home] > 0));
}

// Rooks like the centre files, more so when they are half open or open; rooks on the enemy's
// two back ranks count when the enemy king sits there too. The files of pawns and rooks are set.
template <int Side>
int side_rook_terms(const GameState& state, uint64_t enemy_king_ranks, int enemy_king) {
    const SidePawnStructure& own =
        Side == WHITE ? state.pawn_structure.white : state.pawn_structure.black;
    const SidePawnStructure& enemy =
        Side == WHITE ? state.pawn_structure.black : state.pawn_structure.white;
    constexpr uint64_t C_TO_E_FILES = FILE_A_SQUARES * 0x1C;
    const uint64_t rooks = pieces_of(state, Side * ROOK);
    int sum = 0;
    for (uint64_t set = rooks & C_TO_E_FILES; set != 0; set &= set - 1) {
        const uint32_t file_bit = uint32_t{1} << (std::countr_zero(set) % 8 + 1);
        sum += 2;
        if ((enemy.pawn_files & file_bit) == 0) {
            sum += (own.pawn_files & file_bit) == 0 ? 9 : 6;
        }
    }
    const uint64_t near_enemy_king = rooks & enemy_king_ranks;
    if (near_enemy_king != 0 && (square_bit(enemy_king) & enemy_king_ranks) != 0) {
        sum += at_least_two(near_enemy_king) ? 35 : 10;
    }
    return sum;
}

// The rooks before the endgame; in the endgame they only set the attacking flags (king_terms).
int rook_terms(const Evaluation& e) {
    if (e.non_pawn < ENDGAME_MATERIAL) {
        return 0;
    }
    const GameState& state = e.state;
    return side_rook_terms<WHITE>(state, RANKS_7_AND_8, state.black_king_square) -
           side_rook_terms<BLACK>(state, RANKS_1_AND_2, state.white_king_square);
}

// A queen left home while its side is still undeveloped; in the endgame the queens of a side
// developed enough close in on the enemy king.
int queen_terms(const Evaluation& e) {
    const GameState& state = e.state;
    const bool endgame = e.non_pawn < ENDGAME_MATERIAL;
    int sum = 0;
    for_each_square(pieces_of(state, QUEEN), [&](int s) {
        if (e.white_development < 4) {
            sum += s == SQUARE_D1 ? 15 : 0;
        } else if (endgame) {
            sum -= 2 * king_distance(state.black_king_square, s);
        }
    });
    for_each_square(pieces_of(state, -QUEEN), [&](int s) {
        if (e.black_development < 5) {
            sum -= s == SQUARE_D8 ? 15 : 0;
        } else if (endgame) {
            sum += 2 * king_distance(state.white_king_square, s);
        }
    });
    return sum;
}

// Before the endgame: the kings' shelter, the centre they should avoid and castling lost.
int middle_game_king_terms(const Evaluation& e) {
    const GameState& state = e.state;
    const PieceSquareValues& v = PIECE_SQUARE_VALUES;
    const uint64_t white_pawns = pieces_of(state, PAWN);
    // The black pawns with the ranks in reverse order, as a board turned upside down shows them.
    const uint64_t upside_down = __builtin_bswap64(pieces_of(state, -PAWN));
    int sum = 0;
    for (uint64_t set = pieces_of(state, KING); set != 0; set &= set - 1) {
        const int b = std::countr_zero(set);
        sum += king_shelter(white_pawns, state.pawn_structure.black, b) - 4 * v.centre[b] -
               (lost_castling(state, WHITE, SQUARE_A1) ? 35 : 0);
    }
    for (uint64_t set = pieces_of(state, -KING); set != 0; set &= set - 1) {
        const int b = std::countr_zero(set);
        sum -= king_shelter(upside_down, state.pawn_structure.white, b ^ 56) - 4 * v.centre[b] -
               (lost_castling(state, BLACK, SQUARE_A8) ? 35 : 0);
    }
    return sum;
}

struct AttackingFlags {
    int white;
    int black;
};

// In the endgame a side's rooks, and its queens once it is developed enough for its queen term
// to get that far, set its attacking flag when a scan of the board from a1 to h8 reaches them.
struct FlagSetters {
    uint64_t white;
    uint64_t black;
    AttackingFlags before;  // as earlier evaluations left them

    // The flags as the scan leaves them once it has passed the squares in passed: the setter met
    // last decides, and with none met the flags keep their old values.
    AttackingFlags after(uint64_t passed) const {
        const uint64_t met = (white | black) & passed;
        if (met == 0) {
            return before;
        }
        const uint64_t last = uint64_t{1} << (63 - std::countl_zero(met));
        return (white & last) != 0 ? AttackingFlags{1, 0} : AttackingFlags{0, 1};
    }
};

// In the endgame the kings head for the centre, and the king of a side that attacks closes in on
// the enemy king; in a pawn ending the opposition counts. Sets the attacking flags.
int endgame_king_terms(const Evaluation& e) {
    GameState& state = e.state;
    const PieceSquareValues& v = PIECE_SQUARE_VALUES;
    const FlagSetters setters{
        pieces_of(state, ROOK) | (e.white_development >= 4 ? pieces_of(state, QUEEN) : 0),
        pieces_of(state, -ROOK) | (e.black_development >= 5 ? pieces_of(state, -QUEEN) : 0),
        {state.white_attacking, state.black_attacking}};
    int sum = 0;
    for_each_square(pieces_of(state, KING), [&](int s) {
        const int b = bit_index_of(s);
        sum += v.centre[b] / 3;
        if (setters.after(square_bit(s) - 1).white == 1) {
            sum -= 3 * king_distance(state.black_king_square, s);
        }
    });
    for_each_square(pieces_of(state, -KING), [&](int s) {
        const int b = bit_index_of(s);
        sum -= v.centre[b] / 3;
        if (setters.after(square_bit(s) - 1).black == 1) {
            sum += 3 * king_distance(state.white_king_square, s);
        }
        // The kings one square apart on a file or a rank.
        const int gap = std::abs(s - state.white_king_square);
        if (e.non_pawn == PAWN_ENDING_MATERIAL && (gap == 20 || gap == 2)) {
            sum += state.side_to_move == WHITE ? -30 : 30;
        }
    });
    const AttackingFlags flags = setters.after(~uint64_t{0});
    state.white_attacking = flags.white;
    state.black_attacking = flags.black;
    return sum;
}

int king_terms(const Evaluation& e) {
    return e.non_pawn < ENDGAME_MATERIAL ? endgame_king_terms(e) : middle_game_king_terms(e);
}

constexpr int white_pawn_start_value(int non_pawn, int square, int row, int file, int development) {
    if (non_pawn <= ENDGAME_MATERIAL) {
        return 5 * row;
    }
    int v = pawn_table_value(WHITE_PAWN_TABLE, square);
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
    return v;
}

constexpr int black_pawn_start_value(int non_pawn, int square, int r, int file, int development) {
    if (non_pawn <= ENDGAME_MATERIAL) {
        return 5 * r;
    }
    int v = pawn_table_value(BLACK_PAWN_TABLE, square);
    if (development < 4) {
        if (r == 4 && (file == 1 || file == 4)) {
            v += 20;
        } else if (r == 5 && (file == 3 || file == 5)) {
            v += 35;
        }
    }
    return v;
}

// The row as the pawn's own side counts it: 2 on its first rank, 9 on its last.
constexpr int relative_row(int side, int bit_index) {
    const int row = bit_index / 8 + ROW_OF_RANK_1;
    return side == WHITE ? row : ROW_OF_RANK_1 + ROW_OF_RANK_8 - row;
}

// The start value depends on the stage and the development only through these three cases.
constexpr int DEVELOPED_STAGE = 0;
constexpr int UNDEVELOPED_STAGE = 1;
constexpr int LATE_STAGE = 2;

constexpr int pawn_stage(int non_pawn, int development) {
    if (non_pawn <= ENDGAME_MATERIAL) {
        return LATE_STAGE;
    }
    return development < 4 ? UNDEVELOPED_STAGE : DEVELOPED_STAGE;
}

// What a pawn is worth by its square alone, by bit index, worked out once for each side.
struct PawnSquareValues {
    std::array<std::array<int16_t, 64>, 3> start{};  // by stage
    std::array<int8_t, 64> protected_bonus{};
    std::array<int8_t, 64> front_covered_bonus{};
};

constexpr PawnSquareValues make_pawn_square_values(int side) {
    PawnSquareValues values;
    for (int b = 0; b < 64; ++b) {
        const int square = square_of_bit(b);
        const int file = file_of(square);
        const int r = relative_row(side, b);
        const int non_pawn_of_stage[3] = {ENDGAME_MATERIAL + 1, ENDGAME_MATERIAL + 1,
                                          ENDGAME_MATERIAL};
        const int development_of_stage[3] = {4, 0, 4};
        for (int stage = 0; stage < 3; ++stage) {
            const int non_pawn = non_pawn_of_stage[stage];
            const int development = development_of_stage[stage];
            values.start[stage][b] = static_cast<int16_t>(
                side == WHITE ? white_pawn_start_value(non_pawn, square, r, file, development)
                              : black_pawn_start_value(non_pawn, square, r, file, development));
        }
        values.protected_bonus[b] = static_cast<int8_t>((r + 1) / 2 - 1);
        values.front_covered_bonus[b] = static_cast<int8_t>((r + 1) / 2);
    }
    return values;
}

constexpr PawnSquareValues WHITE_PAWN_SQUARE_VALUES = make_pawn_square_values(WHITE);
constexpr PawnSquareValues BLACK_PAWN_SQUARE_VALUES = make_pawn_square_values(BLACK);

// Every square of the files in a file set (bit f for file f).
constexpr uint64_t squares_on_files(uint32_t files) {
    return uint64_t{(files >> 1) & 0xFF} * FILE_A_SQUARES;
}

// What every pawn of one side looks up, gathered once per evaluation.
struct PawnContext {
    const GameState& state;
    const SidePawnStructure& own;
    const SidePawnStructure& enemy;
    const PawnSquareValues& values;
    const std::array<int16_t, 64>& start;
    int non_pawn;
    uint64_t isolated;  // squares whose neighbouring files hold no pawn of the side
    uint64_t doubled;
    uint64_t enemy_pawn_files;
};

template <int Side>
PawnContext pawn_context(const GameState& state, const PawnStructure& structure, int non_pawn,
                         int development) {
    const SidePawnStructure& own = Side == WHITE ? structure.white : structure.black;
    const SidePawnStructure& enemy = Side == WHITE ? structure.black : structure.white;
    const PawnSquareValues& values =
        Side == WHITE ? WHITE_PAWN_SQUARE_VALUES : BLACK_PAWN_SQUARE_VALUES;
    return {state,
            own,
            enemy,
            values,
            values.start[pawn_stage(non_pawn, development)],
            non_pawn,
            squares_on_files(~(own.pawn_files << 1 | own.pawn_files >> 1)),
            squares_on_files(own.doubled_files),
            squares_on_files(enemy.pawn_files)};
}

// What a pawn with no enemy pawn on its file gains or loses: backward when the enemy holds its
// front square, passed when no enemy pawn guards its path.
template <int Side>
int open_file_pawn_value(const PawnContext& c, int b) {
    int v = 0;
    const SidePawnStructure& own = c.own;
    const SidePawnStructure& enemy = c.enemy;
    const uint64_t bit = uint64_t{1} << b;
    const int r = relative_row(Side, b);
    const int file = b % 8 + 1;
    const uint32_t file_bit = uint32_t{1} << file;
    const bool protected_pawn = (own.attacked & bit) != 0;
    const bool front_covered = (own.beside & bit) != 0;

    // The enemy pawns that strike the front square stand beside the square two ranks ahead.
    const uint64_t enemy_on_front = Side == WHITE ? enemy.beside >> 16 : enemy.beside << 16;
    const uint64_t enemy_twice_on_front =
        Side == WHITE ? enemy.beside_twice >> 16 : enemy.beside_twice << 16;
    const bool outnumbered =
        ((enemy_on_front & ~own.beside) | (enemy_twice_on_front & ~own.beside_twice)) & bit;
    if (!protected_pawn && outnumbered) {
        v -= 10;
        if ((enemy.rook_files & file_bit) != 0) {
            v -= 8;
        }
        return v;
    }
    // The pawn's own square and those ahead of it, up to the sixth rank as it sees the board.
    const uint64_t path = Side == WHITE ? file_squares(file) & ~(bit - 1) & RANKS_1_TO_6
                                        : file_squares(file) & (bit | (bit - 1)) & RANKS_3_TO_8;
    if ((path & enemy.attacked) != 0) {
        return v;
    }

    const bool supported = protected_pawn || front_covered;
    if (c.non_pawn < ENDGAME_MATERIAL) {
        v += 16 * r;
        if ((own.rook_files & file_bit) != 0) {
            v += 2 * r;
        }
        if ((enemy.rook_files & file_bit) != 0) {
            v -= 2 * r;
        }
        if (c.non_pawn == PAWN_ENDING_MATERIAL) {
            v += 8 * r;
        }
        if (supported) {
            v += 4 * r;
        }
        const int in_front = c.state.board[square_of_bit(b) + 10 * Side];
        const bool enemy_in_front =
            Side == WHITE ? is_black_piece(in_front) : is_white_piece(in_front);
        if (enemy_in_front && !front_covered) {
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

// The value of a set of pawns from their side's view: start values, isolated, doubled,
// protected, and on a file free of enemy pawns backward or passed. Each term visits only the
// pawns it concerns, which are few; pawn_count gains the pawns of the set.
template <int Side>
int pawns_value(const PawnContext& c, uint64_t pawns, int& pawn_count) {
    int sum = 0;
    for (uint64_t set = pawns; set != 0; set &= set - 1) {
        sum += c.start[std::countr_zero(set)];
        ++pawn_count;
    }
    const uint64_t isolated = pawns & c.isolated;
    const uint64_t doubled = pawns & c.doubled;
    if ((isolated | doubled) != 0) {
        sum -= 6 * count_of(isolated) + 7 * count_of(doubled) + 6 * count_of(isolated & doubled);
    }
    const uint64_t protected_pawns = pawns & c.own.attacked;
    sum += sum_of_values(protected_pawns, c.values.protected_bonus) +
           sum_of_values(pawns & c.own.beside & ~protected_pawns, c.values.front_covered_bonus);
    for (uint64_t set = pawns & ~c.enemy_pawn_files; set != 0; set &= set - 1) {
        sum += open_file_pawn_value<Side>(c, std::countr_zero(set));
    }
    return sum;
}

template <int Side>
int side_pawns_value(const GameState& state, int non_pawn, int development, int& pawn_count) {
    const PawnContext c = pawn_context<Side>(state, state.pawn_structure, non_pawn, development);
    return pawns_value<Side>(c, pieces_of(state, Side * PAWN), pawn_count);
}

// A rook counts for the pawns of the middle game only on a file where an enemy pawn stands alone,
// without a pawn of the rook's side: there it presses a backward pawn. Passed pawns look at rooks
// only in the endgame, which the cache does not keep.
constexpr uint32_t rook_files_against_pawns(const SidePawnStructure& own,
                                            const SidePawnStructure& enemy) {
    return own.rook_files & enemy.pawn_files & ~own.pawn_files;
}

// From the middle game on, a pawn's value depends on nothing but the pawns of both sides, the
// rooks on the files above and its side's stage of the start value; these make the key of the
// cache.
uint32_t pawn_cache_context(const GameState& state, int non_pawn, int white_development,
                            int black_development) {
    if (non_pawn < ENDGAME_MATERIAL) {
        return 0;  // the endgame terms look at the pieces in front of passed pawns as well
    }
    const PawnStructure& structure = state.pawn_structure;
    return uint32_t{1} << 31 | rook_files_against_pawns(structure.white, structure.black) |
           rook_files_against_pawns(structure.black, structure.white) << 10 |
           static_cast<uint32_t>(pawn_stage(non_pawn, white_development)) << 20 |
           static_cast<uint32_t>(pawn_stage(non_pawn, black_development)) << 22;
}

// The bits of the index that the cache size leaves, taken from the top of a product, where every
// bit of the multiplied key counts: the low bits of a product never see the pawns high on the
// board, so black's pawn moves would all land on one entry.
constexpr int PAWN_CACHE_INDEX_SHIFT =
    64 - std::countr_zero(static_cast<unsigned>(PawnCache::SIZE));

// The cache keeps its entries in pairs, the newer first: a structure that comes back after
// another took its place is still found, since the search keeps returning to the few it visits.
PawnCacheEntry* pawn_cache_pair(PawnCache& cache, uint64_t white_pawns, uint64_t black_pawns,
                                uint32_t context) {
    const uint64_t mixed =
        (white_pawns ^ black_pawns * 0x9E3779B97F4A7C15 ^ context) * 0xC2B2AE3D27D4EB4F;
    return &cache.entries[mixed >> PAWN_CACHE_INDEX_SHIFT & ~uint64_t{1}];
}

constexpr bool holds(const PawnCacheEntry& entry, uint64_t white_pawns, uint64_t black_pawns,
                     uint32_t context) {
    return entry.white_pawns == white_pawns && entry.black_pawns == black_pawns &&
           entry.context == context;
}

// The pawns' terms from white's view, and pawn_count; the files of pawns and rooks are always
// set for the rook and king terms, the pawns' attacks only when the values are worked out.
// Without a cache the values are always worked out.
int pawn_terms(const Evaluation& e, PawnCache* cache) {
    GameState& state = e.state;
    const int non_pawn = e.non_pawn;
    const int white_development = e.white_development;
    const int black_development = e.black_development;
    const uint64_t white_pawns = pieces_of(state, PAWN);
    const uint64_t black_pawns = pieces_of(state, -PAWN);
    set_piece_files<WHITE>(state.pawn_structure.white, state);
    set_piece_files<BLACK>(state.pawn_structure.black, state);
    const uint32_t context =
        pawn_cache_context(state, non_pawn, white_development, black_development);
    PawnCacheEntry* pair = nullptr;
    if (context != 0 && cache != nullptr) {
        pair = pawn_cache_pair(*cache, white_pawns, black_pawns, context);
        for (const PawnCacheEntry* entry : {pair, pair + 1}) {
            if (holds(*entry, white_pawns, black_pawns, context)) {
                state.pawn_count = entry->pawn_count;
                return entry->value;
            }
        }
    }
    set_pawn_attacks<WHITE>(state.pawn_structure.white, state);
    set_pawn_attacks<BLACK>(state.pawn_structure.black, state);
    int pawns = 0;
    const int value = side_pawns_value<WHITE>(state, non_pawn, white_development, pawns) -
                      side_pawns_value<BLACK>(state, non_pawn, black_development, pawns);
    state.pawn_count = pawns;
    if (pair != nullptr) {
        pair[1] = pair[0];
        pair[0] = PawnCacheEntry{white_pawns, black_pawns, context, static_cast<int16_t>(value),
                                 static_cast<int16_t>(pawns)};
    }
    return value;
}

// The pawns come first, since they set the files of pawns and rooks that the later terms read.
inline EvaluationTerms terms_of(const Evaluation& e, PawnCache* cache) {
    EvaluationTerms terms;
    terms.pawns = pawn_terms(e, cache);
    terms.minor_pieces = minor_piece_terms(e);
    terms.rooks = rook_terms(e);
    terms.queens = queen_terms(e);
    terms.kings = king_terms(e);
    return terms;
}

Evaluation evaluation_of(GameState& state) {
    const int non_pawn = state.non_pawn_material[state.ply];
    return {state, non_pawn, development(state, WHITE, non_pawn),
            development(state, BLACK, non_pawn)};
}

bool drawn_by_lack_of_material(int pawn_count, int non_pawn, int material) {
    return pawn_count == 0 &&
           (non_pawn <= 325 || non_pawn == 640 || (non_pawn <= 650 && std::abs(material) < 100));
}

}  // namespace

void scan_pawn_structure(GameState& state) {
    build_pawn_structure(state);
}

// The square alone places the pawn, so its row and file are not needed here. The structure is
// built afresh, since an evaluation that found its pawns in the cache leaves only the files.
int evaluate_white_pawn(const GameState& state, int square, int, int, int development) {
    const PawnStructure structure{side_pawn_structure<WHITE>(state),
                                  side_pawn_structure<BLACK>(state)};
    const PawnContext c =
        pawn_context<WHITE>(state, structure, state.non_pawn_material[state.ply], development);
    int pawn_count = 0;
    return pawns_value<WHITE>(c, square_bit(square), pawn_count);
}

int evaluate_black_pawn(const GameState& state, int square, int, int, int development) {
    const PawnStructure structure{side_pawn_structure<WHITE>(state),
                                  side_pawn_structure<BLACK>(state)};
    const PawnContext c =
        pawn_context<BLACK>(state, structure, state.non_pawn_material[state.ply], development);
    int pawn_count = 0;
    return pawns_value<BLACK>(c, square_bit(square), pawn_count);
}

EvaluationTerms evaluation_terms(GameState& state, PawnCache* cache) {
    return terms_of(evaluation_of(state), cache);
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

    const Evaluation e = evaluation_of(state);
    const int sum = terms_of(e, &state.pawn_cache).sum();
    const int material = state.material_balance[ply];
    if (drawn_by_lack_of_material(state.pawn_count, e.non_pawn, material)) {
        return 0;
    }
    return (side == BLACK ? -sum : sum) + material;
}

}  // namespace torvex
