#include "engine/evaluation.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "board/attack.hpp"
#include "board/piece_sets.hpp"
#include "engine/evaluation_tables.hpp"
#include "engine/evaluation_weights.hpp"
#include "engine/pawn_terms.hpp"
#include "engine/set_sums.hpp"

namespace torvex {

namespace {

using namespace weights;

constexpr int SQUARE_D3 = 44, SQUARE_E3 = 45, SQUARE_D6 = 74, SQUARE_E6 = 75;
constexpr uint64_t RANK_1_SQUARES = 0xFF;
constexpr uint64_t RANK_8_SQUARES = RANK_1_SQUARES << 56;

// One evaluation's inputs: the position, its stage, and the files of pawns and rooks.
struct Evaluation {
    EngineState& engine;
    EvaluationStage stage;
    Files files;
};

int king_distance(int a, int b) {
    return std::abs(a / 10 - b / 10) + std::abs(a % 10 - b % 10);
}

// The shift that brings a side's first rank of a set of squares to bits 0 to 7, a-file first.
constexpr int home_rank_shift(int side) {
    return side == WHITE ? 0 : 56;
}

// How many of the b, c, f and g squares (bits 1, 2, 5 and 6) a home rank's set holds.
constexpr int touched_minor_homes(uint64_t home_rank) {
    constexpr std::array<int8_t, 16> squares_in{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    const uint64_t shifted = home_rank >> 1;  // b and c at bits 0 and 1, f and g at 4 and 5
    return squares_in[(shifted & 3) | (shifted >> 2 & 0xC)];
}

int development(const EngineState& engine, int side, int non_pawn) {
    if (non_pawn <= OPENING_MATERIAL) {
        return FULLY_DEVELOPED;
    }
    const uint64_t touched = engine.touched_squares[engine.ply] >> home_rank_shift(side);
    return engine.has_castled[side] + touched_minor_homes(touched & 0xFF);
}

inline Evaluation evaluation_of(EngineState& engine) {
    const int non_pawn = engine.non_pawn_material[engine.ply];
    const EvaluationStage stage{non_pawn, development(engine, WHITE, non_pawn),
                                development(engine, BLACK, non_pawn)};
    const Files files{{files_of(pieces_of(engine, PAWN)), files_of(pieces_of(engine, ROOK))},
                      {files_of(pieces_of(engine, -PAWN)), files_of(pieces_of(engine, -ROOK))}};
    return {engine, stage, files};
}

// The centre values of a side's minor pieces: always its knights', its bishops' while it
// develops, but not of a bishop in front of its own centre pawn.
int courting_centre(const Evaluation& e, int side, uint64_t blocking) {
    const int development = side == WHITE ? e.stage.white_development : e.stage.black_development;
    const int limit = side == WHITE ? BISHOP_CENTRE_DEVELOPMENT_LIMIT.white
                                    : BISHOP_CENTRE_DEVELOPMENT_LIMIT.black;
    const uint64_t sums = e.engine.centre_sums[e.engine.ply];
    int centre = centre_sum_of(sums, side * KNIGHT);
    if (development < limit) {
        centre += centre_sum_of(sums, side * BISHOP) -
                  sum_of_values(blocking, PIECE_SQUARE_VALUES.centre);
    }
    return centre;
}

// Every centre value divides by the sides' divisors, so that a side's sum divides as its pieces'
// values would one by one; knights and bishops share the divisors, so that one sum serves both.
constexpr bool centre_values_divide_by(int divisor) {
    for (const int value : CENTRE_TABLE) {
        if (value % divisor != 0) {
            return false;
        }
    }
    return true;
}
static_assert(KNIGHT_CENTRE_DIVISOR.white == BISHOP_CENTRE_DIVISOR.white &&
                  KNIGHT_CENTRE_DIVISOR.black == BISHOP_CENTRE_DIVISOR.black &&
                  centre_values_divide_by(KNIGHT_CENTRE_DIVISOR.white) &&
                  centre_values_divide_by(KNIGHT_CENTRE_DIVISOR.black),
              "one sum of centre values serves a side's knights and bishops");

// Knights and bishops like the centre while their side develops (their sums kept by make); a
// bishop in front of its own centre pawn blocks it instead; in the opening a bishop still at
// home counts; the pair of bishops.
int minor_piece_terms(const Evaluation& e) {
    const EngineState& engine = e.engine;
    const uint64_t white_bishops = pieces_of(engine, BISHOP);
    const uint64_t black_bishops = pieces_of(engine, -BISHOP);
    // A side's pawns moved one rank forward are the squares just in front of them.
    const uint64_t white_blocking = white_bishops &
                                    (square_bit(SQUARE_D3) | square_bit(SQUARE_E3)) &
                                    pieces_of(engine, PAWN) << 8;
    const uint64_t black_blocking = black_bishops &
                                    (square_bit(SQUARE_D6) | square_bit(SQUARE_E6)) &
                                    pieces_of(engine, -PAWN) >> 8;
    int sum = courting_centre(e, WHITE, white_blocking) / KNIGHT_CENTRE_DIVISOR.white -
              courting_centre(e, BLACK, black_blocking) / KNIGHT_CENTRE_DIVISOR.black;
    sum += BLOCKING_BISHOP.black * count_of(black_blocking) -
           BLOCKING_BISHOP.white * count_of(white_blocking);
    if (e.stage.non_pawn > OPENING_MATERIAL) {
        sum += BISHOP_AT_HOME.black * count_of(black_bishops & RANK_8_SQUARES) -
               BISHOP_AT_HOME.white * count_of(white_bishops & RANK_1_SQUARES);
    }
    if (at_least_two(white_bishops)) {
        sum += BISHOP_PAIR;
    }
    if (at_least_two(black_bishops)) {
        sum -= BISHOP_PAIR;
    }
    return sum;
}

// Rooks like the centre files, more so when they are half open or open; rooks on the enemy's
// two back ranks count when the enemy king sits there too.
template <int Side>
int side_rook_terms(const EngineState& engine, const SideFiles& own, const SideFiles& enemy,
                    uint64_t enemy_king_ranks, int enemy_king) {
    constexpr uint64_t C_TO_E_FILES = FILE_A_SQUARES * 0x1C;  // the a-file copied to files c, d, e
    const uint64_t rooks = pieces_of(engine, Side * ROOK);
    int sum = 0;
    for (uint64_t set = rooks & C_TO_E_FILES; set != 0; set &= set - 1) {
        const uint32_t file_bit = uint32_t{1} << (std::countr_zero(set) % 8 + 1);
        sum += CENTRE_FILE_ROOK;
        if ((enemy.pawns & file_bit) == 0) {
            sum += HALF_OPEN_FILE_ROOK + ((own.pawns & file_bit) == 0 ? OPEN_FILE_ROOK : 0);
        }
    }
    const uint64_t near_enemy_king = rooks & enemy_king_ranks;
    if (near_enemy_king != 0 && (square_bit(enemy_king) & enemy_king_ranks) != 0) {
        sum += SEVENTH_RANK_ROOK + (at_least_two(near_enemy_king) ? SEVENTH_RANK_ROOKS : 0);
    }
    return sum;
}

// The rooks before the endgame; in the endgame they only set the attacking flags
// (kings_in_the_ending).
int rook_terms(const Evaluation& e) {
    if (e.stage.non_pawn < ENDGAME_MATERIAL) {
        return 0;
    }
    const EngineState& engine = e.engine;
    return side_rook_terms<WHITE>(engine, e.files.white, e.files.black, RANKS_7_AND_8,
                                  engine.black_king_square) -
           side_rook_terms<BLACK>(engine, e.files.black, e.files.white, RANKS_1_AND_2,
                                  engine.white_king_square);
}

// A queen left home while its side is still undeveloped; in the endgame the queens of a side
// developed enough close in on the enemy king.
int queen_terms(const Evaluation& e) {
    const EngineState& engine = e.engine;
    const bool endgame = e.stage.non_pawn < ENDGAME_MATERIAL;
    int sum = 0;
    if (e.stage.white_development < QUEEN_DEVELOPMENT_LIMIT.white) {
        sum += (pieces_of(engine, QUEEN) & square_bit(SQUARE_D1)) != 0 ? QUEEN_AT_HOME : 0;
    } else if (endgame) {
        for_each_square(pieces_of(engine, QUEEN), [&](int s) {
            sum -= ATTACKING_QUEEN_DISTANCE_FACTOR * king_distance(engine.black_king_square, s);
        });
    }
    if (e.stage.black_development < QUEEN_DEVELOPMENT_LIMIT.black) {
        sum -= (pieces_of(engine, -QUEEN) & square_bit(SQUARE_D8)) != 0 ? QUEEN_AT_HOME : 0;
    } else if (endgame) {
        for_each_square(pieces_of(engine, -QUEEN), [&](int s) {
            sum += ATTACKING_QUEEN_DISTANCE_FACTOR * king_distance(engine.white_king_square, s);
        });
    }
    return sum;
}

// A king's pawn shield less the enemy rooks on open files beside it, from its own side's view,
// with the pawns and the king's bit index b as white sees them.
inline int shelter(uint64_t own_pawns, const SideFiles& enemy, int b) {
    const ShieldSquares shield = KING_SHIELD[b];
    const uint64_t ranks = own_pawns >> shield.shift & shield.squares;
    // The farther rank (bits 8 to 10) folds down beside the nearer (bits 3 to 5).
    const uint64_t shield_pattern = (ranks | ranks >> 5) & 0x3F;
    // The file sets have bit f for file f, so the files beside the king start at bit b % 8.
    const uint32_t open_for_rooks = enemy.rooks & ~enemy.pawns;
    const uint64_t open_pattern = open_for_rooks >> (b % 8) & 7;
    return SHELTER_VALUES[shield_pattern | open_pattern << 6];
}

// A king that lost its castling rights without castling: the king has moved, or both rooks.
bool lost_castling(const EngineState& engine, int side) {
    constexpr uint64_t A_FILE = 1, E_FILE = 1 << 4, H_FILE = 1 << 7;
    const uint64_t touched = engine.touched_squares[engine.ply] >> home_rank_shift(side);
    return engine.has_castled[side] == 0 &&
           ((touched & E_FILE) != 0 || (touched & (A_FILE | H_FILE)) == (A_FILE | H_FILE));
}

// Before the endgame: the kings' shelter, the centre they should keep away from, castling lost.
int king_shelter_terms(const Evaluation& e) {
    const EngineState& engine = e.engine;
    const PieceSquareValues& v = PIECE_SQUARE_VALUES;
    const uint64_t white_pawns = pieces_of(engine, PAWN);
    // The black pawns with the ranks in reverse order, as a board turned upside down shows them.
    const uint64_t upside_down = __builtin_bswap64(pieces_of(engine, -PAWN));
    int sum = 0;
    for (uint64_t set = pieces_of(engine, KING); set != 0; set &= set - 1) {
        const int b = std::countr_zero(set);
        sum += shelter(white_pawns, e.files.black, b) - KING_CENTRE_FACTOR * v.centre[b] -
               (lost_castling(engine, WHITE) ? LOST_CASTLING : 0);
    }
    for (uint64_t set = pieces_of(engine, -KING); set != 0; set &= set - 1) {
        const int b = std::countr_zero(set);
        // Flipping the rank bits of the index turns the king's square upside down as well.
        sum -= shelter(upside_down, e.files.white, b ^ 56) - KING_CENTRE_FACTOR * v.centre[b] -
               (lost_castling(engine, BLACK) ? LOST_CASTLING : 0);
    }
    return sum;
}

struct AttackingFlags {
    bool white;
    bool black;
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
        return (white & last) != 0 ? AttackingFlags{true, false} : AttackingFlags{false, true};
    }
};

// In the endgame the kings head for the centre, and the king of a side that attacks closes in on
// the enemy king; in a pawn ending the opposition counts. Sets the attacking flags.
int kings_in_the_ending(const Evaluation& e) {
    EngineState& engine = e.engine;
    const PieceSquareValues& v = PIECE_SQUARE_VALUES;
    const bool white_queens_attack = e.stage.white_development >= QUEEN_DEVELOPMENT_LIMIT.white;
    const bool black_queens_attack = e.stage.black_development >= QUEEN_DEVELOPMENT_LIMIT.black;
    const FlagSetters setters{
        pieces_of(engine, ROOK) | (white_queens_attack ? pieces_of(engine, QUEEN) : 0),
        pieces_of(engine, -ROOK) | (black_queens_attack ? pieces_of(engine, -QUEEN) : 0),
        {engine.white_attacking, engine.black_attacking}};
    int sum = 0;
    for_each_square(pieces_of(engine, KING), [&](int s) {
        sum += v.centre[bit_index_of(s)] / ENDGAME_KING_CENTRE_DIVISOR;
        // Only the setters below the king's square have been scanned when the scan reaches it.
        if (setters.after(square_bit(s) - 1).white) {
            sum -= ATTACKING_KING_DISTANCE_FACTOR * king_distance(engine.black_king_square, s);
        }
    });
    for_each_square(pieces_of(engine, -KING), [&](int s) {
        sum -= v.centre[bit_index_of(s)] / ENDGAME_KING_CENTRE_DIVISOR;
        if (setters.after(square_bit(s) - 1).black) {
            sum += ATTACKING_KING_DISTANCE_FACTOR * king_distance(engine.white_king_square, s);
        }
        // The kings one square apart on a file or a rank.
        const int gap = std::abs(s - engine.white_king_square);
        if (e.stage.non_pawn == PAWN_ENDING_MATERIAL && (gap == 20 || gap == 2)) {
            sum += engine.side_to_move == WHITE ? -OPPOSITION : OPPOSITION;
        }
    });
    const AttackingFlags flags = setters.after(~uint64_t{0});
    engine.white_attacking = flags.white;
    engine.black_attacking = flags.black;
    return sum;
}

int king_terms(const Evaluation& e) {
    return e.stage.non_pawn < ENDGAME_MATERIAL ? kings_in_the_ending(e) : king_shelter_terms(e);
}

// The pawns come first: they set pawn_count, which the draw rule reads.
EvaluationTerms terms_of(const Evaluation& e, PawnCache* cache) {
    EvaluationTerms terms;
    terms.pawns = pawn_terms(e.engine, e.stage, e.files, cache, e.engine.pawn_count);
    terms.minor_pieces = minor_piece_terms(e);
    terms.rooks = rook_terms(e);
    terms.queens = queen_terms(e);
    terms.kings = king_terms(e);
    return terms;
}

bool drawn_by_lack_of_material(int pawn_count, int non_pawn, int material) {
    return pawn_count == 0 &&
           (non_pawn <= ONE_MINOR_PIECE || non_pawn == TWO_KNIGHTS ||
            (non_pawn <= MINOR_AGAINST_MINOR && std::abs(material) < EVEN_MATERIAL));
}

// The pawn values depend on nothing but the cache key, so every evaluation on a thread can share
// one cache, whatever game it scores.
thread_local PawnCache thread_pawn_cache;

}  // namespace

EvaluationTerms evaluation_terms(EngineState& engine, PawnCache* cache) {
    return terms_of(evaluation_of(engine), cache);
}

// The terms have a second caller in evaluation_terms, so that the compiler would keep them out of
// line: flattened, evaluate sums them in registers as one routine.
[[gnu::flatten]] int evaluate(EngineState& engine) {
    const int ply = engine.ply;
    const int side = engine.side_to_move;
    if (king_attacked(engine, -side)) {
        return MATE_VALUE - ply;
    }
    engine.in_check = king_attacked(engine, side);

    const Evaluation e = evaluation_of(engine);
    const int sum = terms_of(e, &thread_pawn_cache).sum();
    const int material = engine.material_balance[ply];
    if (drawn_by_lack_of_material(engine.pawn_count, e.stage.non_pawn, material)) {
        return 0;
    }
    return (side == BLACK ? -sum : sum) + material;
}

}  // namespace torvex
