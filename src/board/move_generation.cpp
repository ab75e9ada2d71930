#include "board/move_generation.hpp"

#include <cstdint>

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

// Appends records to the current ply's range of the move list.
class MoveAdder {
  public:
    explicit MoveAdder(GameState& state)
        : state_(state),
          board_(state.board),
          list_(state.move_list.data()),
          count_(state.ply_list_start[state.ply]),
          line_(pair_key(state.best_line[0][state.ply])),
          first_killer_(pair_key(state.killer_moves[state.ply].first)),
          second_killer_(pair_key(state.killer_moves[state.ply].second)),
          bonus_origins_(pair_origin(state.best_line[0][state.ply]) |
                         pair_origin(state.killer_moves[state.ply].first) |
                         pair_origin(state.killer_moves[state.ply].second)),
          recapture_square_(state.ply > 0 ? state.landing_square[state.ply - 1] : -1) {}

    int count() const { return count_; }
    MoveRecord& last() { return list_[count_ - 1]; }

    void quiet(int from, int to) {
        write(from, to, EMPTY, 0, line_bonus(from, to));
        advance(QUIET_OVERFLOW_MESSAGE);
    }

    // Returns false, adding nothing, when the target is a king: a king is never captured.
    bool capture(int from, int to) {
        const int taken = piece_kind(board_[to]);
        if (taken == KING) {
            return false;
        }
        int score = piece_value[taken] - piece_value[piece_kind(board_[from])] / 8;
        if (to == recapture_square_) {
            score += RECAPTURE_BONUS;
        }
        write(from, to, taken, 0, score + line_bonus(from, to));
        advance(CAPTURE_OVERFLOW_MESSAGE);
        return true;
    }

    void en_passant(int from, int to, int pawn_square) {
        if (piece_kind(board_[to]) == KING) {
            return;
        }
        write(from, to, PAWN, pawn_square, EN_PASSANT_SCORE);
        advance(CAPTURE_OVERFLOW_MESSAGE);
    }

    void promotions(int from, int to) {
        const bool quiet_move = board_[to] == EMPTY;
        for (const int kind : PROMOTION_ORDER) {
            if (quiet_move) {
                quiet(from, to);
            } else if (!capture(from, to)) {
                return;
            }
            last().promotion = static_cast<int16_t>(kind);
        }
    }

    void finish() {
        state_.move_count = count_;
        state_.ply_list_start[state_.ply + 1] = count_;
    }

  private:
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
        list_[count_] = MoveRecord{static_cast<int16_t>(from),
                                   static_cast<int16_t>(to),
                                   static_cast<int16_t>(captured),
                                   0,
                                   0,
                                   static_cast<int16_t>(ep_square),
                                   static_cast<int16_t>(score)};
    }

    // The record is already written, so a full list holds the rejected record in its last slot.
    void advance(const char* overflow_message) {
        if (count_ >= MOVE_LIST_CAPACITY) {
            state_.move_count = count_;
            throw MoveListOverflow(overflow_message);
        }
        ++count_;
    }

    GameState& state_;
    const Board& board_;
    MoveRecord* list_;
    int count_;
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

inline bool is_opponent(int relative_code) {
    return static_cast<unsigned>(relative_code + KING) < static_cast<unsigned>(KING);
}

template <int Side>
inline void add_pawn_capture(MoveAdder& adder, const Board& board, int square, int target,
                             bool promotes) {
    if (is_opponent(relative<Side>(board[target]))) {
        promotes ? adder.promotions(square, target) : void(adder.capture(square, target));
    }
}

template <int Side, bool Quiet>
void add_pawn_moves(MoveAdder& adder, const Board& board, int square) {
    constexpr int forward = 10 * Side;
    // A pawn on the rank before the last promotes; one on its home rank (or behind it, in an
    // edited position) may step twice.
    const bool promotes = Side == WHITE ? square >= 81 : square <= 38;
    const int ahead = square + forward;
    if (board[ahead] == EMPTY) {
        if (promotes) {
            adder.promotions(square, ahead);
        } else if (Quiet) {
            adder.quiet(square, ahead);
            const bool double_step = Side == WHITE ? square <= 38 : square >= 81;
            if (double_step && board[ahead + forward] == EMPTY) {
                adder.quiet(square, ahead + forward);
                adder.last().ep_square = static_cast<int16_t>(ahead);
            }
        }
    }
    add_pawn_capture<Side>(adder, board, square, square + 11 * Side, promotes);
    add_pawn_capture<Side>(adder, board, square, square + 9 * Side, promotes);
}

// The directions of one piece kind, unrolled: this loop runs for every piece at every node.
// Captures alone need only the nearest piece on each line, which the occupied squares give.
template <int Side, int Kind, bool Quiet>
void add_piece_moves(MoveAdder& adder, const Board& board, int square, uint64_t occupied) {
    constexpr DirectionRange range = piece_direction_table[Kind];
#pragma GCC unroll 8
    for (int d = range.first_direction; d <= range.last_direction; ++d) {
        const int offset = direction_offsets[d];
        if (range.slides && !Quiet) {
            const uint64_t pieces_on_line = occupied & SQUARE_REACH.line[d][bit_index_of(square)];
            if (pieces_on_line != 0) {
                const int target = nearest_on_line(pieces_on_line, offset);
                if (is_opponent(relative<Side>(board[target]))) {
                    adder.capture(square, target);
                }
            }
            continue;
        }
        int target = square + offset;
        int code = relative<Side>(board[target]);
        if (range.slides) {
            while (code == EMPTY) {
                if (Quiet) {
                    adder.quiet(square, target);
                }
                target += offset;
                code = relative<Side>(board[target]);
            }
        } else if (code == EMPTY) {
            if (Quiet) {
                adder.quiet(square, target);
            }
            continue;
        }
        if (is_opponent(code)) {
            adder.capture(square, target);
        }
    }
}

// Visits the side's pieces in ascending order of their squares. Quiet is fixed at compile time, so
// that the capture-only generation of the quiescence search walks its lines without a test at
// every square.
template <int Side, bool Quiet>
void add_board_moves(MoveAdder& adder, const GameState& state) {
    const Board& board = state.board;
    const uint64_t occupied = ~pieces_of(state, EMPTY);
    for_each_square(side_pieces(state, Side), [&](int square) {
        switch (relative<Side>(board[square])) {
            case PAWN:
                add_pawn_moves<Side, Quiet>(adder, board, square);
                break;
            case KNIGHT:
                add_piece_moves<Side, KNIGHT, Quiet>(adder, board, square, occupied);
                break;
            case BISHOP:
                add_piece_moves<Side, BISHOP, Quiet>(adder, board, square, occupied);
                break;
            case ROOK:
                add_piece_moves<Side, ROOK, Quiet>(adder, board, square, occupied);
                break;
            case QUEEN:
                add_piece_moves<Side, QUEEN, Quiet>(adder, board, square, occupied);
                break;
            default:
                add_piece_moves<Side, KING, Quiet>(adder, board, square, occupied);
                break;
        }
    });
}

void add_en_passant_moves(MoveAdder& adder, const Board& board, int side, int target) {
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
    int empty_squares[3];  // 0 ends the list
    int safe_squares[3];
};

constexpr CastlingRule CASTLING_RULES[2][2] = {
    {{SQUARE_H1,
      SQUARE_G1,
      CASTLE_KING_SIDE,
      {SQUARE_F1, SQUARE_G1, 0},
      {SQUARE_E1, SQUARE_F1, SQUARE_G1}},
     {SQUARE_A1,
      SQUARE_C1,
      CASTLE_QUEEN_SIDE,
      {SQUARE_D1, SQUARE_C1, SQUARE_B1},
      {SQUARE_E1, SQUARE_D1, SQUARE_C1}}},
    {{SQUARE_H8,
      SQUARE_G8,
      CASTLE_KING_SIDE,
      {SQUARE_F8, SQUARE_G8, 0},
      {SQUARE_E8, SQUARE_F8, SQUARE_G8}},
     {SQUARE_A8,
      SQUARE_C8,
      CASTLE_QUEEN_SIDE,
      {SQUARE_D8, SQUARE_C8, SQUARE_B8},
      {SQUARE_E8, SQUARE_D8, SQUARE_C8}}},
};

bool castling_allowed(const GameState& state, const CastlingRule& rule, int side) {
    if (state.board[rule.rook_square] != side * ROOK || state.touch_count[rule.rook_square] != 0) {
        return false;
    }
    for (const int square : rule.empty_squares) {
        if (square != 0 && state.board[square] != EMPTY) {
            return false;
        }
    }
    for (const int square : rule.safe_squares) {
        if (square_attacked(state, square, -side) != 0) {
            return false;
        }
    }
    return true;
}

// Castling needs the king untouched on its home square (the variable, not the board) and the rook
// untouched on its corner; the king may not start in, pass through or land on an attacked square.
void add_castling_moves(MoveAdder& adder, const GameState& state, int side) {
    const int king_square = side == WHITE ? state.white_king_square : state.black_king_square;
    const int home = side == WHITE ? SQUARE_E1 : SQUARE_E8;
    if (king_square != home || state.touch_count[home] != 0) {
        return;
    }
    for (const CastlingRule& rule : CASTLING_RULES[side == WHITE ? 0 : 1]) {
        if (castling_allowed(state, rule, side)) {
            adder.quiet(home, rule.king_to);
            adder.last().castling = static_cast<int16_t>(rule.castling);
        }
    }
}

}  // namespace

void generate_moves(GameState& state, int depth) {
    MoveAdder adder(state);
    const Board& board = state.board;
    const int side = state.side_to_move;
    if (depth > 0) {
        side == WHITE ? add_board_moves<WHITE, true>(adder, state)
                      : add_board_moves<BLACK, true>(adder, state);
    } else {
        side == WHITE ? add_board_moves<WHITE, false>(adder, state)
                      : add_board_moves<BLACK, false>(adder, state);
    }
    const int target = state.ep_target[state.ply];
    if (target != 0) {
        add_en_passant_moves(adder, board, side, target);
    }
    add_castling_moves(adder, state, side);
    adder.finish();
}

}  // namespace torvex
