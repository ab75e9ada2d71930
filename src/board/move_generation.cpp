#include "board/move_generation.hpp"

#include <cstdint>
#include <initializer_list>

#include "board/attack.hpp"
#include "board/piece_sets.hpp"

namespace torvex {

namespace {

constexpr int LINE_BONUS = 500;
constexpr int FIRST_KILLER_BONUS = 250;
constexpr int SECOND_KILLER_BONUS = 150;
constexpr int RECAPTURE_BONUS = 300;
constexpr int EN_PASSANT_SCORE = 100;
constexpr int PROMOTION_ORDER[4] = {QUEEN, KNIGHT, BISHOP, ROOK};

constexpr const char* QUIET_OVERFLOW_MESSAGE = " ERROR: Move stack overflowed";
constexpr const char* CAPTURE_OVERFLOW_MESSAGE = " ERROR: Move stack overflow";

// A from-to pair packed into one number, so that the line and killer tests are single compares.
constexpr uint32_t pair_key(int from, int to) {
    return static_cast<uint32_t>(static_cast<uint16_t>(from)) << 16 | static_cast<uint16_t>(to);
}
constexpr uint32_t pair_key(const MovePair& pair) {
    return pair_key(pair.from, pair.to);
}

// The square a line or killer move starts from as a bit, so that the moves of every other piece
// skip the three compares; 0 for an empty entry (no piece stands on a border square).
constexpr uint64_t pair_origin(const MovePair& pair) {
    return pair.from >= 0 && pair.from < BOARD_SIZE ? square_bit(pair.from) : 0;
}

// Kept out of line, so that the hot code around every record stays small.
[[noreturn, gnu::cold, gnu::noinline]] void overflow(Position& position, int count,
                                                     const char* message) {
    position.move_count = count;
    throw MoveListOverflow(message);
}

// Appends records to the current ply's range of the move list.
class MoveAdder {
  public:
    explicit MoveAdder(Position& position)
        : state_(position),
          list_(position.move_list.data()),
          next_(list_ + position.ply_list_start[position.ply]),
          last_slot_(list_ + MOVE_LIST_CAPACITY),
          line_(pair_key(position.best_line[0][position.ply])),
          first_killer_(pair_key(position.killer_moves[position.ply].first)),
          second_killer_(pair_key(position.killer_moves[position.ply].second)),
          bonus_origins_(pair_origin(position.best_line[0][position.ply]) |
                         pair_origin(position.killer_moves[position.ply].first) |
                         pair_origin(position.killer_moves[position.ply].second)),
          recapture_square_(position.ply > 0 ? position.landing_square[position.ply - 1] : -1) {}

    MoveRecord& last() { return next_[-1]; }

    void quiet(int from, int to) {
        write(from, to, EMPTY, 0, line_bonus(from, to));
        advance(QUIET_OVERFLOW_MESSAGE);
    }

    // capture_score is the victim's value less an eighth of the attacker's.
    void capture(int from, int to, int taken, int capture_score) {
        if (to == recapture_square_) {
            capture_score += RECAPTURE_BONUS;
        }
        write(from, to, taken, 0, capture_score + line_bonus(from, to));
        advance(CAPTURE_OVERFLOW_MESSAGE);
    }

    void en_passant(int from, int to, int pawn_square) {
        write(from, to, PAWN, pawn_square, EN_PASSANT_SCORE);
        advance(CAPTURE_OVERFLOW_MESSAGE);
    }

    // taken is EMPTY for a promotion by a step forward.
    void promotions(int from, int to, int taken) {
        for (const int kind : PROMOTION_ORDER) {
            if (taken == EMPTY) {
                quiet(from, to);
            } else {
                capture(from, to, taken, piece_value[taken] - piece_value[PAWN] / 8);
            }
            last().promotion = static_cast<int16_t>(kind);
        }
    }

    void finish() {
        state_.move_count = count();
        state_.ply_list_start[state_.ply + 1] = count();
    }

  private:
    int count() const { return static_cast<int>(next_ - list_); }

    int line_bonus(int from, int to) const {
        if ((bonus_origins_ & square_bit(from)) == 0) {
            return 0;
        }
        const uint32_t key = pair_key(from, to);
        if (key == line_) {
            return LINE_BONUS;
        }
        if (key == first_killer_) {
            return FIRST_KILLER_BONUS;
        }
        if (key == second_killer_) {
            return SECOND_KILLER_BONUS;
        }
        return 0;
    }

    void write(int from, int to, int captured, int ep_square, int score) {
        MoveRecord& record = *next_;
        record.from = static_cast<int16_t>(from);
        record.to = static_cast<int16_t>(to);
        record.captured = static_cast<int16_t>(captured);
        record.promotion = 0;
        record.castling = 0;
        record.ep_square = static_cast<int16_t>(ep_square);
        record.score = static_cast<int16_t>(score);
    }

    // The record is already written, so a full list holds the rejected record in its last slot.
    void advance(const char* overflow_message) {
        if (next_ >= last_slot_) {
            overflow(state_, count(), overflow_message);
        }
        ++next_;
    }

    Position& state_;
    MoveRecord* list_;
    MoveRecord* next_;
    MoveRecord* last_slot_;
    uint32_t line_;
    uint32_t first_killer_;
    uint32_t second_killer_;
    uint64_t bonus_origins_;
    int recapture_square_;
};

// The mover's view of a piece code: its own pieces 1..6, the other side's -6..-1.
template <int Side>
inline int relative(int code) {
    return Side == WHITE ? code : -code;
}

// The pieces the side may take: every enemy piece but the king, which is never captured.
template <int Side>
uint64_t capturable_pieces(const Position& position) {
    uint64_t pieces = 0;
    for (int kind = PAWN; kind < KING; ++kind) {
        pieces |= pieces_of(position, -Side * kind);
    }
    return pieces;
}

// One side's pseudo-legal moves from the board, the pieces taken in ascending order of their
// squares. Quiet is fixed at compile time, so that the capture-only generation of the quiescence
// search skips at once the many pieces that have nothing to take.
template <int Side, bool Quiet>
class BoardMoves {
  public:
    BoardMoves(MoveAdder& adder, const Position& position)
        : adder_(adder),
          state_(position),
          board_(position.board),
          occupied_(~pieces_of(position, EMPTY)),
          capturable_(capturable_pieces<Side>(position)) {}

    void add() {
        for_each_square(movers(), [&](int square) { add_piece(square); });
    }

  private:
    // The score of taking a piece of this kind with a piece of kind Mover.
    template <int Mover>
    static int capture_score(int taken) {
        return piece_value[taken] - piece_value[Mover] / 8;
    }

    template <int Mover>
    void capture(int from, int to) {
        const int taken = -relative<Side>(board_[to]);
        adder_.capture(from, to, taken, capture_score<Mover>(taken));
    }

    bool capturable(int square) const { return (capturable_ & square_bit(square)) != 0; }

    // The pieces worth visiting: all of them for a full list; for captures alone the pawns that
    // can take or promote and the pieces with something to take within reach.
    uint64_t movers() const {
        if (Quiet) {
            uint64_t pieces = 0;
            for (int kind = PAWN; kind <= KING; ++kind) {
                pieces |= pieces_of(state_, Side * kind);
            }
            return pieces;
        }
        const auto& reach = SQUARE_REACH;
        return pawns_with_captures() | reaching(KNIGHT, [&](int b) { return reach.knight[b]; }) |
               reaching(BISHOP, [&](int b) { return reach.diagonals[b]; }) |
               reaching(ROOK, [&](int b) { return reach.straight_lines[b]; }) |
               reaching(QUEEN,
                        [&](int b) { return reach.diagonals[b] | reach.straight_lines[b]; }) |
               reaching(KING, [&](int b) { return reach.king[b]; });
    }

    uint64_t pawns_with_captures() const {
        const uint64_t pawns = pieces_of(state_, Side * PAWN);
        const uint64_t promoting = pawns & (Side == WHITE ? RANKS_7_AND_8 : RANKS_1_AND_2);
        // A pawn takes a piece from one rank behind it, on the file to its left or to its right;
        // no pawn stands to the left of the a file or to the right of the h file.
        const uint64_t from_the_left = capturable_ & ~FILE_A_SQUARES;
        const uint64_t from_the_right = capturable_ & ~FILE_H_SQUARES;
        const uint64_t takers = Side == WHITE ? from_the_left >> 9 | from_the_right >> 7
                                              : from_the_left << 7 | from_the_right << 9;
        return promoting | (pawns & takers);
    }

    // The pieces of one kind with something capturable among the squares reach(bit index) gives.
    template <typename Reach>
    uint64_t reaching(int kind, Reach reach) const {
        uint64_t found = 0;
        for_each_square(pieces_of(state_, Side * kind), [&](int square) {
            if ((reach(bit_index_of(square)) & capturable_) != 0) {
                found |= square_bit(square);
            }
        });
        return found;
    }

    void add_piece(int square) {
        switch (relative<Side>(board_[square])) {
            case PAWN:
                add_pawn_moves(square);
                break;
            case KNIGHT:
                add_piece_moves<KNIGHT>(square);
                break;
            case BISHOP:
                add_piece_moves<BISHOP>(square);
                break;
            case ROOK:
                add_piece_moves<ROOK>(square);
                break;
            case QUEEN:
                add_piece_moves<QUEEN>(square);
                break;
            default:
                add_piece_moves<KING>(square);
                break;
        }
    }

    void add_pawn_capture(int square, int target, bool promotes) {
        if (capturable(target)) {
            if (promotes) {
                adder_.promotions(square, target, -relative<Side>(board_[target]));
            } else {
                capture<PAWN>(square, target);
            }
        }
    }

    void add_pawn_moves(int square) {
        constexpr int forward = 10 * Side;
        // A pawn on the rank before the last promotes; one on its home rank (or behind it, in an
        // edited position) may step twice.
        const bool promotes = Side == WHITE ? square >= 81 : square <= 38;
        const int ahead = square + forward;
        if (board_[ahead] == EMPTY) {
            if (promotes) {
                adder_.promotions(square, ahead, EMPTY);
            } else if (Quiet) {
                adder_.quiet(square, ahead);
                const bool double_step = Side == WHITE ? square <= 38 : square >= 81;
                if (double_step && board_[ahead + forward] == EMPTY) {
                    adder_.quiet(square, ahead + forward);
                    adder_.last().ep_square = static_cast<int16_t>(ahead);
                }
            }
        }
        add_pawn_capture(square, square + 11 * Side, promotes);
        add_pawn_capture(square, square + 9 * Side, promotes);
    }

    // The directions of one piece kind, unrolled: this loop runs for every piece at every node.
    // Captures alone need only the nearest piece on each line, which the occupied squares give.
    template <int Kind>
    void add_piece_moves(int square) {
        constexpr DirectionRange range = piece_direction_table[Kind];
        const int b = bit_index_of(square);
#pragma GCC unroll 8
        for (int d = range.first_direction; d <= range.last_direction; ++d) {
            const int offset = direction_offsets[d];
            if (!Quiet) {
                if (range.slides) {
                    const uint64_t line = SQUARE_REACH.line[d][b];
                    if ((line & capturable_) != 0) {
                        const int target = nearest_on_line(occupied_ & line, offset);
                        if (capturable(target)) {
                            capture<Kind>(square, target);
                        }
                    }
                } else if (capturable(square + offset)) {
                    capture<Kind>(square, square + offset);
                }
                continue;
            }
            int target = square + offset;
            if (range.slides) {
                while (board_[target] == EMPTY) {
                    adder_.quiet(square, target);
                    target += offset;
                }
            } else if (board_[target] == EMPTY) {
                adder_.quiet(square, target);
                continue;
            }
            if (capturable(target)) {
                capture<Kind>(square, target);
            }
        }
    }

    MoveAdder& adder_;
    const Position& state_;
    const Board& board_;
    const uint64_t occupied_;
    const uint64_t capturable_;
};

void add_en_passant_moves(MoveAdder& adder, const Board& board, int side, int target) {
    if (piece_kind(board[target]) == KING) {
        return;
    }
    // The capturing pawn stands one rank behind the target, first on the file to its right (as
    // white sees it), then on the file to its left.
    const int pawn = side * PAWN;
    const int taken = target - 10 * side;
    for (const int from : {target - 9 * side, target - 11 * side}) {
        if (board[from] == pawn) {
            adder.en_passant(from, target, taken);
        }
    }
}

struct CastlingRule {
    int rook_square;
    int king_to;
    int castling;
    uint64_t empty_squares;
    int safe_squares[3];
};

constexpr uint64_t squares(std::initializer_list<int> list) {
    uint64_t set = 0;
    for (const int square : list) {
        set |= square_bit(square);
    }
    return set;
}

constexpr CastlingRule CASTLING_RULES[2][2] = {
    {{SQUARE_H1,
      SQUARE_G1,
      CASTLE_KING_SIDE,
      squares({SQUARE_F1, SQUARE_G1}),
      {SQUARE_E1, SQUARE_F1, SQUARE_G1}},
     {SQUARE_A1,
      SQUARE_C1,
      CASTLE_QUEEN_SIDE,
      squares({SQUARE_D1, SQUARE_C1, SQUARE_B1}),
      {SQUARE_E1, SQUARE_D1, SQUARE_C1}}},
    {{SQUARE_H8,
      SQUARE_G8,
      CASTLE_KING_SIDE,
      squares({SQUARE_F8, SQUARE_G8}),
      {SQUARE_E8, SQUARE_F8, SQUARE_G8}},
     {SQUARE_A8,
      SQUARE_C8,
      CASTLE_QUEEN_SIDE,
      squares({SQUARE_D8, SQUARE_C8, SQUARE_B8}),
      {SQUARE_E8, SQUARE_D8, SQUARE_C8}}},
};

bool castling_allowed(const Position& position, const CastlingRule& rule, int side) {
    if ((pieces_of(position, EMPTY) & rule.empty_squares) != rule.empty_squares ||
        position.board[rule.rook_square] != side * ROOK ||
        position.touch_count[rule.rook_square] != 0) {
        return false;
    }
    for (const int square : rule.safe_squares) {
        if (square_attacked(position, square, -side) != 0) {
            return false;
        }
    }
    return true;
}

// Castling needs the king untouched on its home square (the variable, not the board) and the rook
// untouched on its corner; the king may not start in, pass through or land on an attacked square.
void add_castling_moves(MoveAdder& adder, const Position& position, int side) {
    const int home = side == WHITE ? SQUARE_E1 : SQUARE_E8;
    if (king_square(position, side) != home || position.touch_count[home] != 0) {
        return;
    }
    for (const CastlingRule& rule : CASTLING_RULES[side == WHITE ? 0 : 1]) {
        if (castling_allowed(position, rule, side)) {
            adder.quiet(home, rule.king_to);
            adder.last().castling = static_cast<int16_t>(rule.castling);
        }
    }
}

// The adder is local, so that its place in the list stays in a register while the moves are added.
template <int Side, bool Quiet>
void add_moves(Position& position) {
    MoveAdder adder(position);
    BoardMoves<Side, Quiet>(adder, position).add();
    const int target = position.ep_target[position.ply];
    if (target != 0) {
        add_en_passant_moves(adder, position.board, Side, target);
    }
    add_castling_moves(adder, position, Side);
    adder.finish();
}

}  // namespace

void generate_moves(Position& position, int depth) {
    if (position.side_to_move == WHITE) {
        depth > 0 ? add_moves<WHITE, true>(position) : add_moves<WHITE, false>(position);
    } else {
        depth > 0 ? add_moves<BLACK, true>(position) : add_moves<BLACK, false>(position);
    }
}

}  // namespace torvex
