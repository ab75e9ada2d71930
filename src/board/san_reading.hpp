// Reading a move written in standard algebraic notation ("Nf3", "Ngf3", "exd5", "O-O", "e8=Q+")
// in the current position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/position.hpp"

namespace torvex {

// exact: piece letters are capitals and files small letters, as a game record writes them.
// one_case_either_way: a text all in capitals or all in small letters is read both ways as well
// ("BXC3" may be a bishop or the b-pawn; "bxc3" is the b-pawn, "nf3" the knight); a text that
// mixes them is read exactly.
enum class LetterCase { exact, one_case_either_way };

enum class SanOutcome {
    found,                 // move is the one legal move the text names
    not_notation,          // the text is not a move in this notation
    no_such_move,          // no move of the side to move fits the text
    leaves_king_in_check,  // move fits the text but would leave the own king attacked
    ambiguous,             // several legal moves fit: candidates names them
};

struct SanReading {
    SanOutcome outcome = SanOutcome::not_notation;
    MoveRecord move{};
    // For ambiguous, every legal move the text may mean, in standard notation ("Nbd2", "Nfd2").
    std::vector<std::string> candidates;
    // For no_such_move, what the text (in its first reading) asks for: the castling, or the kind
    // of piece and its target.
    int castling = 0;
    int kind = EMPTY;
    int to = 0;
};

// "+", "#", "!" and "?" at the end are ignored, and so is the "x" of a capture; castling is
// "O-O" or "0-0" (and "O-O-O", "0-0-0"); a promotion is "e8=Q" or "e8Q". Without a piece named,
// a pawn reaching the last rank is not taken as any promotion, except that with
// one_case_either_way it becomes a queen, as a typed from-to move does.
// The position is the same on return, but the move list from the current ply on serves as scratch
// (and last_made_move is not restored), as for san_notation.
SanReading read_san(Position& position, std::string_view text, LetterCase letter_case);

}  // namespace torvex
