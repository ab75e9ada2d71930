/*
 * Finds out why a move was refused and says it as a phrase. Three of the public functions deal
 * with moves that were not generated, given as two squares, as castling or as a piece kind with a
 * target; they only read the position and end in the same helpers. The fourth takes a generated
 * move that exposes the king, plays it, compares the attackers before and after, and takes it
 * back. The tests run in a fixed order and the first that applies gives the answer, so later ones
 * rely on what earlier ones have ruled out.
 */
#include "console/move_refusal.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "console/move_in_words.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

namespace {

// What first_blocker returns for a free way; callers compare with it before they use the result as
// a square.
constexpr int NO_SQUARE = 0;

// "the knight on g1"
std::string piece_on(const GameState& game, int square, FileNames files) {
    return std::string("the ") + std::string(piece_name(piece_kind(game.board[square]))) + " on " +
           square_in_words(square, files);
}

// The side a piece on the board belongs to.
int side_of(int piece) {
    // The sign of a piece carries its side. An empty square would count as black, so callers rule
    // out EMPTY first.
    return piece > 0 ? WHITE : BLACK;
}

// "a black pawn"
std::string piece_with_colour(const GameState& game, int square) {
    const int piece = game.board[square];
    return "a " + std::string(side_name(side_of(piece))) + " " +
           std::string(piece_name(piece_kind(piece)));
}

// Sliders go on in a direction until something stops them; the other kinds take one step.
bool is_slider(int kind) {
    return piece_direction_table[kind].slides;
}

// The direction of the piece's moves that leads from one square to the other on an empty board,
// or -1; pawns are not asked.
int direction_towards(int kind, int from, int to) {
    const DirectionRange& range = piece_direction_table[kind];
    for (int direction = range.first_direction; direction <= range.last_direction; ++direction) {
        const int step = direction_offsets[direction];
        // The walk ends where the playing squares end, so a direction that misses the target runs
        // out at the edge of the board.
        for (int square = from + step; is_playing_square(square); square += step) {
            if (square == to) {
                return direction;
            }
            if (!is_slider(kind)) {
                break;
            }
        }
    }
    return -1;
}

// The first occupied square after from on the way to to (to itself not counted), or NO_SQUARE.
int first_blocker(const GameState& game, int from, int to, int step) {
    // There is no test for the edge: step has to be a direction that really leads from from to to,
    // or the loop would run off the board. For neighbouring squares it looks at nothing and
    // reports a free way.
    for (int square = from + step; square != to; square += step) {
        if (game.board[square] != EMPTY) {
            return square;
        }
    }
    return NO_SQUARE;
}

// Squares are numbered 10 apart from rank to rank and 1 apart from file to file, so 9 and 11 are
// the two diagonal steps forward; side turns them round for black.
bool pawn_attacks(int pawn_square, int side, int target) {
    return target == pawn_square + 9 * side || target == pawn_square + 11 * side;
}

// Whether the piece on from, of either side, attacks to with the board as it stands.
bool piece_attacks(const GameState& game, int from, int to) {
    const int piece = game.board[from];
    const int kind = piece_kind(piece);
    if (kind == PAWN) {
        return pawn_attacks(from, side_of(piece), to);
    }
    const int direction = direction_towards(kind, from, to);
    // The test for -1 has to come first, as direction is used as an index right after it.
    return direction >= 0 &&
           first_blocker(game, from, to, direction_offsets[direction]) == NO_SQUARE;
}

// Squares are searched in rising order, so front() of the result is the attacker on the lowest
// square number.
std::vector<int> attackers(const GameState& game, int square, int side) {
    std::vector<int> found;
    for (int from = FIRST_SQUARE; from <= LAST_SQUARE; ++from) {
        const int piece = game.board[from];
        if (is_playing_square(from) && piece != EMPTY && side_of(piece) == side &&
            piece_attacks(game, from, square)) {
            found.push_back(from);
        }
    }
    return found;
}

std::string castling_reason(const GameState& game, int home, int to, FileNames files) {
    const int side = game.side_to_move;
    const bool king_side = to > home;
    // From the e-file the h-file is three squares up and the a-file four squares down.
    const int rook_square = king_side ? home + 3 : home - 4;
    const std::string not_allowed = "castling is not allowed here: ";
    if (game.touch_count[home] != 0) {
        return not_allowed + "the king has moved";
    }
    if (game.board[rook_square] != side * ROOK) {
        return not_allowed + "there is no rook on " + square_in_words(rook_square, files);
    }
    if (game.touch_count[rook_square] != 0) {
        return not_allowed + "the rook on " + square_in_words(rook_square, files) + " has moved";
    }
    const int step = king_side ? 1 : -1;
    // The way is searched as far as the rook, not just to the king's target: on the queen side a
    // knight on b1 also blocks, though the king stops on c1.
    const int blocker = first_blocker(game, home, rook_square, step);
    if (blocker != NO_SQUARE) {
        return not_allowed + square_in_words(blocker, files) + " is not empty";
    }
    if (king_attacked(game, side)) {
        return not_allowed + "the king is in check";
    }
    if (square_attacked(game, home + step, -side) != 0) {
        return not_allowed + "the king would pass through " + square_in_words(home + step, files) +
               ", which is attacked";
    }
    // What remains once the king, the rook, the way between them, the check and the square passed
    // over have given no reason.
    return not_allowed + "the king would land on " + square_in_words(to, files) +
           ", which is attacked";
}

std::string pawn_reason(const GameState& game, int from, int to, FileNames files) {
    const int side = game.side_to_move;
    const int start_rank = side == WHITE ? 2 : 7;
    const int forward = 10 * side;
    const bool single_step = to == from + forward;
    const bool double_step = to == from + 2 * forward && square_rank(from) == start_rank;
    if (single_step || double_step) {
        // The square right in front is looked at first. For e2 to e4 a piece on e3 is named before
        // one on e4; for a single step both are the same square.
        const int blocker = game.board[from + forward] != EMPTY ? from + forward : to;
        return piece_on(game, from, files) + " is blocked by " + piece_on(game, blocker, files);
    }
    // An own piece on the target has already been answered by the caller, so an empty diagonal
    // square is the case to explain here.
    if (pawn_attacks(from, side, to) && game.board[to] == EMPTY) {
        return piece_on(game, from, files) + " can move to " + square_in_words(to, files) +
               " only to take a piece";
    }
    return piece_on(game, from, files) + " cannot move to " + square_in_words(to, files);
}

std::string piece_reason(const GameState& game, int from, int to, FileNames files) {
    const int kind = piece_kind(game.board[from]);
    const int direction = direction_towards(kind, from, to);
    // The piece could not get there even on an empty board, so no blocker is looked for.
    if (direction < 0) {
        return piece_on(game, from, files) + " cannot move to " + square_in_words(to, files);
    }
    const int blocker = first_blocker(game, from, to, direction_offsets[direction]);
    if (blocker != NO_SQUARE) {
        return "the way of " + piece_on(game, from, files) + " to " + square_in_words(to, files) +
               " is blocked by " + piece_on(game, blocker, files);
    }
    return piece_on(game, from, files) + " cannot move to " + square_in_words(to, files);
}

// The king does not go two squares in any other way, so the distance tells castling from an
// ordinary king move.
bool is_castling_try(const GameState& game, int from, int to) {
    const int side = game.side_to_move;
    const int home = side == WHITE ? SQUARE_E1 : SQUARE_E8;
    return from == home && king_square(game, side) == home && std::abs(to - from) == 2;
}

}  // namespace

std::string unplayable_move_reason(const GameState& game, int from, int to, FileNames files) {
    const int piece = game.board[from];
    const int side = game.side_to_move;
    if (piece == EMPTY) {
        return "there is no piece on " + square_in_words(from, files);
    }
    if (side_of(piece) != side) {
        return square_in_words(from, files) + " holds " + piece_with_colour(game, from) +
               ", and it is " + std::string(side_name(side)) + "'s move";
    }
    // Comes before the test for an own piece on the target, so that e1 to g1 with a knight on g1
    // is explained as castling and not as a plain king move.
    if (is_castling_try(game, from, to)) {
        return castling_reason(game, from, to, files);
    }
    const int target = game.board[to];
    // A move to its own square is left to the functions below; otherwise the piece would be told
    // that it stands in its own way.
    if (target != EMPTY && side_of(target) == side && to != from) {
        return square_in_words(to, files) + " holds your own " +
               std::string(piece_name(piece_kind(target)));
    }
    return piece_kind(piece) == PAWN ? pawn_reason(game, from, to, files)
                                     : piece_reason(game, from, to, files);
}

std::string unplayable_castling_reason(const GameState& game, int castling, FileNames files) {
    const int home = game.side_to_move == WHITE ? SQUARE_E1 : SQUARE_E8;
    // castling_reason counts the rook's square from home, so it is asked only with the king
    // standing there.
    if (king_square(game, game.side_to_move) != home) {
        return "castling is not allowed here: the king has moved";
    }
    return castling_reason(game, home, castling == CASTLE_KING_SIDE ? home + 2 : home - 2, files);
}

std::string unplayable_notation_reason(const GameState& game, int kind, int to, FileNames files) {
    const int piece = game.side_to_move * kind;
    std::vector<int> own;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (is_playing_square(square) && game.board[square] == piece) {
            own.push_back(square);
        }
    }
    // A single piece of the kind can be given its own reason. With several there may be a
    // different one for each, and with none there is nothing to explain, so both get the general
    // answer.
    if (own.size() == 1 && own.front() != to) {
        return unplayable_move_reason(game, own.front(), to, files);
    }
    return std::string("no ") + std::string(piece_name(kind)) + " can move to " +
           square_in_words(to, files);
}

std::string exposed_king_reason(GameState& game, int index, FileNames files) {
    const MoveRecord move = game.move_list[index];
    const int side = game.side_to_move;
    // Kept from before the move, to tell a check that was already there from one the move opens.
    const std::vector<int> checking_before = attackers(game, king_square(game, side), -side);
    // The words for the mover and the king are put together now, since make_move takes the moved
    // piece off its square.
    const std::string mover = piece_on(game, move.from, files);
    const std::string king_before = piece_on(game, king_square(game, side), files);
    const bool king_moves = piece_kind(game.board[move.from]) == KING;
    const int saved_last_move = game.last_made_move;
    make_move(game, index);
    // Looked up again, as the king itself may have moved.
    const int king = king_square(game, side);
    const std::vector<int> checking = attackers(game, king, -side);
    // The first attacker that did not attack the king before, or end() when all of them did.
    const auto opened = std::find_if(checking.begin(), checking.end(), [&](int square) {
        return std::find(checking_before.begin(), checking_before.end(), square) ==
               checking_before.end();
    });
    std::string reason = "the king would be left in check";
    if (!checking.empty() && king_moves) {
        reason = "the king would be in check on " + square_in_words(king, files) + " from " +
                 piece_on(game, checking.front(), files);
    } else if (!checking.empty() && opened == checking.end()) {
        // Every checking piece was there before, so the move just did not answer the check.
        reason = king_before + " is in check from " + piece_on(game, checking.front(), files);
    } else if (opened != checking.end()) {
        // A new attacker means that the mover has left its line. With the king on e1, a knight on
        // e2 and a rook on e8, any knight move adds e8 to the list, and the knight is called
        // pinned by that rook.
        reason = mover + " is pinned to the king by " + piece_on(game, *opened, files);
    }
    // Taken back only now, because the phrases above read the board with the move made.
    unmake_move(game, index);
    game.last_made_move = saved_last_move;
    return reason;
}

}  // namespace torvex
