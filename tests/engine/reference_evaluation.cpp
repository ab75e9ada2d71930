/*
 * Works out the score of a position the plain way, square by square, as the yardstick for the fast
 * evaluation. reference_evaluation first looks for a possible king capture, which ends the work at
 * once. Otherwise a Scan counts pawns, rooks and pawn attacks for the whole board, then visits the
 * squares from a1 to h8 and adds each piece's term. Terms are kept from white's point of view and
 * are turned round for black only in the final sum. The attacking flags come in from the previous
 * evaluation and change during the scan, so the order of the squares is part of the result.
 */
#include "engine/reference_evaluation.hpp"

#include <array>
#include <cstdlib>

#include "board/attack.hpp"

namespace torvex::testing {

namespace {

// The centre table and the pawn tables by rank 1 .. 8 (index 0 is rank 1), files a to h.
constexpr int CENTRE[8][8] = {
    {4, 4, 8, 12, 12, 8, 4, 4},       {4, 8, 12, 16, 16, 12, 8, 4},
    {8, 12, 16, 20, 20, 16, 12, 8},   {12, 16, 20, 24, 24, 20, 16, 12},
    {12, 16, 20, 24, 24, 20, 16, 12}, {8, 8, 16, 20, 20, 16, 8, 8},
    {4, 8, 12, 16, 16, 12, 8, 4},     {4, 0, 8, 12, 12, 8, 0, 4},
};
// Not symmetrical between the wings: on rank 4 the c-file gives 16, the f-file 4. For both colours
// e4 and e5 match: white on e4 and black on e5 each read 22.
constexpr int WHITE_PAWN[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {4, 4, 0, 0, 0, 6, 6, 6},
    {6, 6, 8, 8, 8, 4, 6, 6},         {8, 8, 16, 22, 22, 4, 4, 4},
    {10, 10, 20, 26, 26, 10, 10, 10}, {12, 12, 22, 28, 28, 14, 14, 14},
    {18, 18, 28, 32, 32, 20, 20, 20}, {0, 0, 0, 0, 0, 0, 0, 0},
};

// A square is 10 * (rank + 1) + file, so a1 is 21, e4 is 55 and h8 is 98. The row is therefore one
// more than the rank, and the pawn formulas below use the row.
int row_of(int s) {
    return s / 10;
}
int file_of(int s) {
    return s % 10;
}
int rank_of(int s) {
    return s / 10 - 1;
}
int centre(int s) {
    return CENTRE[rank_of(s) - 1][file_of(s) - 1];
}
int white_pawn_table(int s) {
    return WHITE_PAWN[rank_of(s) - 1][file_of(s) - 1];
}
// The black table is the white one upside down.
int black_pawn_table(int s) {
    return WHITE_PAWN[8 - rank_of(s)][file_of(s) - 1];
}
// Steps along rows plus steps along files, not king moves: from e5 (65) to a1 (21) it is 4 + 4 =
// 8.
int king_distance(int a, int b) {
    return std::abs(row_of(a) - row_of(b)) + std::abs(file_of(a) - file_of(b));
}
bool is_white_piece(int code) {
    // The border code is ruled out by name because the sign alone would not do it.
    return code > 0 && code != OFF_BOARD;
}
bool is_black_piece(int code) {
    return code < 0;
}

struct Counts {
    int white = 0;
    int black = 0;
};

// Holds the state and the result by reference, so both must outlive it. The constructor has to
// finish all counts before run() starts, because a pawn or king term looks at files and squares
// that the scan reaches later. run() adds to the result, so it is meant for one call.
class Scan {
  public:
    Scan(const GameState& state, ReferenceEvaluation& out) : st(state), r(out) {
        T = state.non_pawn_material[state.ply];
        wk = state.white_king_square;
        bk = state.black_king_square;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; ++s) {
            const int code = state.board[s];
            if (code == PAWN) {
                // For a pawn on the a- or h-file one of the two squares is in the border column.
                // That entry is counted but not read, since lookups stay on the files a to h.
                ++pawn_attacks[s + 9].white;
                ++pawn_attacks[s + 11].white;
                ++pawns_on_file[file_of(s)].white;
            } else if (code == -PAWN) {
                ++pawn_attacks[s - 9].black;
                ++pawn_attacks[s - 11].black;
                ++pawns_on_file[file_of(s)].black;
            } else if (code == ROOK) {
                ++rooks_on_file[file_of(s)].white;
            } else if (code == -ROOK) {
                ++rooks_on_file[file_of(s)].black;
            }
        }
        // development() reads T, so T must already be set here.
        wd = development(WHITE, {SQUARE_B1, SQUARE_C1, SQUARE_F1, SQUARE_G1});
        bd = development(BLACK, {SQUARE_B8, SQUARE_C8, SQUARE_F8, SQUARE_G8});
    }

    void run() {
        for (int rank = 1; rank <= 8; ++rank) {
            for (int file = 1; file <= 8; ++file) {
                piece_term(make_square(file, rank));
            }
        }
    }

    // The non-pawn material of both sides together; it selects the stage of the game. Above 5090
    // development counts, above 2650 pawns use their table, and below 2650 the endgame terms
    // apply.
    int T;
    int white_bishops = 0;
    int black_bishops = 0;
    int white_rooks_on_7_and_8 = 0;
    int black_rooks_on_1_and_2 = 0;

  private:
    int development(int side, std::array<int, 4> homes) const {
        // 6 reaches every development limit used below (4, 5 and 6), so at this material all terms
        // for undeveloped positions are off.
        if (T <= 5090) {
            return 6;
        }
        int count = st.has_castled[side];
        for (const int s : homes) {
            // A home square counts once it has been touched, whichever piece stands there now.
            count += st.touch_count[s] > 0 ? 1 : 0;
        }
        return count;
    }

    // Setting one flag clears the other, so the last rook or queen in scan order decides which
    // side is attacking.
    void set_white_attacking() {
        r.white_attacking = 1;
        r.black_attacking = 0;
    }
    void set_black_attacking() {
        r.black_attacking = 1;
        r.white_attacking = 0;
    }

    // Adds to the terms from white's point of view: a bonus for black is subtracted and a penalty
    // for black is added.
    void piece_term(int s) {
        const int C = centre(s);
        EvaluationTerms& S = r.terms;
        switch (st.board[s]) {
            case -KING:
                if (T < 2650) {
                    S.kings -= C / 3;
                    // In the endgame a black king gains by coming nearer to white's king while the
                    // black flag is set. The flag may stem from a piece met earlier in this scan
                    // or from the previous evaluation.
                    if (r.black_attacking == 1) {
                        S.kings += 3 * king_distance(wk, s);
                    }
                    // Opposition in a pawn ending: the kings are two rows or two files apart in a
                    // straight line, as on e6 (75) and e4 (55). The side to move loses 30. It is
                    // handled here alone, not in white's king case, so that it counts once.
                    if (T == 0 && (std::abs(s - wk) == 20 || std::abs(s - wk) == 2)) {
                        S.kings += st.side_to_move == WHITE ? -30 : 30;
                    }
                } else {
                    // Costs 35 when castling has been lost without being done: the king's home
                    // square was touched, or both rooks' were.
                    if (st.has_castled[BLACK] == 0 &&
                        (st.touch_count[SQUARE_E8] > 0 ||
                         (st.touch_count[SQUARE_H8] > 0 && st.touch_count[SQUARE_A8] > 0))) {
                        S.kings += 35;
                    }
                    // Before the endgame the centre is bad for a king. The table is not the same
                    // at both ends: g8 costs nothing, while g1 costs white 4 * 4 = 16.
                    S.kings += 4 * C;
                    for (const int d : {-1, 0, 1}) {
                        if (st.board[s - 10 + d] == -PAWN) {
                            S.kings -= 15;
                        }
                        if (st.board[s - 20 + d] == -PAWN) {
                            S.kings -= 6;
                        }
                        // A king on the a- or h-file looks up file 0 or 9, which exist in the
                        // arrays and stay empty.
                        if (pawns_on_file[file_of(s) + d].white == 0 &&
                            rooks_on_file[file_of(s) + d].white > 0) {
                            S.kings += 6;
                        }
                    }
                }
                break;
            case KING:
                if (T < 2650) {
                    S.kings += C / 3;
                    // With a white king on a1, a queen on h7 and a black king on e5, the king is
                    // met before the queen sets the flag. The first evaluation gives 883; the next
                    // one finds the flag set and subtracts 3 * 8, giving 859.
                    if (r.white_attacking == 1) {
                        S.kings -= 3 * king_distance(bk, s);
                    }
                } else {
                    if (st.has_castled[WHITE] == 0 &&
                        (st.touch_count[SQUARE_E1] > 0 ||
                         (st.touch_count[SQUARE_H1] > 0 && st.touch_count[SQUARE_A1] > 0))) {
                        S.kings -= 35;
                    }
                    S.kings -= 4 * C;
                    for (const int d : {-1, 0, 1}) {
                        if (st.board[s + 10 + d] == PAWN) {
                            S.kings += 15;
                        }
                        if (st.board[s + 20 + d] == PAWN) {
                            S.kings += 6;
                        }
                        if (pawns_on_file[file_of(s) + d].black == 0 &&
                            rooks_on_file[file_of(s) + d].black > 0) {
                            S.kings -= 6;
                        }
                    }
                }
                break;
            case -QUEEN:
                // Black's queen keeps its bonus for d8 up to a development of 4, white's for d1
                // only up to 3. Below 2650 development is 6, so the second branch is reached.
                if (bd < 5) {
                    if (s == SQUARE_D8) {
                        S.queens -= 15;
                    }
                } else if (T < 2650) {
                    set_black_attacking();
                    S.queens += 2 * king_distance(wk, s);
                }
                break;
            case QUEEN:
                if (wd < 4) {
                    if (s == SQUARE_D1) {
                        S.queens += 15;
                    }
                } else if (T < 2650) {
                    set_white_attacking();
                    S.queens -= 2 * king_distance(bk, s);
                }
                break;
            case -KNIGHT:
                S.minor_pieces -= C;
                break;
            case KNIGHT:
                // Half the centre value for white, the whole for black: knights on d4 and d5 both
                // read 24 and together give 12 - 24 = -12.
                S.minor_pieces += C / 2;
                break;
            case -BISHOP:
                // A bishop on d6 or e6 in front of its own unmoved centre pawn costs 35 and gets
                // no other term, but it still counts towards the pair. White's case on d3 and e3
                // costs 30.
                if ((s == 74 || s == 75) && st.board[s + 10] == -PAWN) {
                    S.minor_pieces += 35;
                } else {
                    if (bd < 6) {
                        S.minor_pieces -= C;
                    }
                    if (T > 5090 && rank_of(s) == 8) {
                        S.minor_pieces += 10;
                    }
                }
                ++black_bishops;
                break;
            case BISHOP:
                if ((s == 44 || s == 45) && st.board[s - 10] == PAWN) {
                    S.minor_pieces -= 30;
                } else {
                    // The limits differ by colour: white gets half the centre value below a
                    // development of 5, black the whole below 6.
                    if (wd < 5) {
                        S.minor_pieces += C / 2;
                    }
                    if (T > 5090 && rank_of(s) == 1) {
                        S.minor_pieces -= 5;
                    }
                }
                ++white_bishops;
                break;
            case -ROOK:
                if (T < 2650) {
                    set_black_attacking();
                } else {
                    if (s <= 38) {
                        ++black_rooks_on_1_and_2;
                    }
                    const int f = file_of(s);
                    // Only the files c to e count. A file without white pawns adds 6, and 3 more
                    // if black has none there either, so a fully open file is worth 2 + 6 + 3 =
                    // 11. Missing own pawns alone add nothing.
                    if (f >= 3 && f <= 5) {
                        S.rooks -= 2;
                        if (pawns_on_file[f].white == 0) {
                            S.rooks -= 6;
                            if (pawns_on_file[f].black == 0) {
                                S.rooks -= 3;
                            }
                        }
                    }
                }
                break;
            case ROOK:
                if (T < 2650) {
                    // In the endgame a rook gets no term of its own. It sets the flag that a king
                    // met later in the scan will read, and the counter for ranks 7 and 8 stays at
                    // 0.
                    set_white_attacking();
                } else {
                    if (s >= 81) {
                        ++white_rooks_on_7_and_8;
                    }
                    const int f = file_of(s);
                    if (f >= 3 && f <= 5) {
                        S.rooks += 2;
                        if (pawns_on_file[f].black == 0) {
                            S.rooks += 6;
                            if (pawns_on_file[f].white == 0) {
                                S.rooks += 3;
                            }
                        }
                    }
                }
                break;
            case -PAWN:
                S.pawns -= black_pawn(s);
                ++r.pawn_count;
                break;
            case PAWN:
                S.pawns += white_pawn(s);
                ++r.pawn_count;
                break;
            default:
                break;
        }
    }

    // Returns the value from the pawn's own side. Start value, structure and support come first;
    // after that the method returns as soon as the pawn turns out not to be passed.
    int white_pawn(int s) const {
        const int row = row_of(s);
        const int file = file_of(s);
        int v;
        if (T > 2650) {
            v = white_pawn_table(s);
            // Early on, pawns on the b-file and on c3 (row 4) lose 15, and the files d to f gain
            // 30, or 50 from rank 4 on. So e2-e4 raises the pawn from 0 + 30 to 22 + 50 = 72.
            if (wd < 4) {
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
        // Files 0 and 9 are empty, so an a-pawn is isolated when the b-file has no white pawn. An
        // isolated pawn that is also doubled loses 6 + 6 + 7 = 19.
        if (pawns_on_file[file - 1].white == 0 && pawns_on_file[file + 1].white == 0) {
            v -= 6;
            if (pawns_on_file[file].white > 1) {
                v -= 6;
            }
        }
        if (pawns_on_file[file].white > 1) {
            v -= 7;
        }
        // A guarded pawn on e4 (row 5) gets 6 / 2 - 1 = 2; one that could step to a guarded square
        // gets 3. The two are not added together.
        if (pawn_attacks[s].white > 0) {
            v += (row + 1) / 2 - 1;
        } else if (pawn_attacks[s + 10].white > 0) {
            v += (row + 1) / 2;
        }
        if (pawns_on_file[file].black > 0) {
            return v;
        }
        // A backward pawn: unguarded, and the square ahead is attacked by more black pawns than
        // white ones. It loses 10, or 18 with a black rook on the file, and cannot earn the passed
        // bonus.
        if (pawn_attacks[s].white == 0 && pawn_attacks[s + 10].black > pawn_attacks[s + 10].white) {
            v -= 10;
            if (rooks_on_file[file].black > 0) {
                v -= 8;
            }
            return v;
        }
        // Starts on the pawn's own square, so a pawn under attack by a black pawn is not passed.
        // Rank 6 is far enough, because black pawns on rank 7 attack nothing higher.
        for (int x = s; x <= 78; x += 10) {
            if (pawn_attacks[x].black > 0) {
                return v;
            }
        }
        const bool supported = pawn_attacks[s].white > 0 || pawn_attacks[s + 10].white > 0;
        // A lone white pawn on d5 (row 6) with bare kings: 30 to start, 6 off as isolated, 96 here
        // and 48 for T == 0 make 168. At exactly 2650 the start value is already 5 * row, but the
        // smaller bonus in the else branch applies.
        if (T < 2650) {
            v += 16 * row;
            if (rooks_on_file[file].white > 0) {
                v += 2 * row;
            }
            if (rooks_on_file[file].black > 0) {
                v -= 2 * row;
            }
            if (T == 0) {
                v += 8 * row;
            }
            if (supported) {
                v += 4 * row;
            }
            if (is_black_piece(st.board[s + 10]) && pawn_attacks[s + 10].white == 0) {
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

    int black_pawn(int s) const {
        // Counts rows from black's side, so a pawn on d7 gets 3 just as a white one on d2 does.
        const int r_ = 11 - row_of(s);
        const int file = file_of(s);
        int v;
        if (T > 2650) {
            v = black_pawn_table(s);
            if (bd < 4) {
                // These bonuses do not mirror white's: a6 and d6 gain 20, c5 and e5 gain 35, and
                // no pawn is marked down.
                if (r_ == 4 && (file == 1 || file == 4)) {
                    v += 20;
                } else if (r_ == 5 && (file == 3 || file == 5)) {
                    v += 35;
                }
            }
        } else {
            v = 5 * r_;
        }
        if (pawns_on_file[file - 1].black == 0 && pawns_on_file[file + 1].black == 0) {
            v -= 6;
            if (pawns_on_file[file].black > 1) {
                v -= 6;
            }
        }
        if (pawns_on_file[file].black > 1) {
            v -= 7;
        }
        if (pawn_attacks[s].black > 0) {
            v += (r_ + 1) / 2 - 1;
        } else if (pawn_attacks[s - 10].black > 0) {
            v += (r_ + 1) / 2;
        }
        if (pawns_on_file[file].white > 0) {
            return v;
        }
        if (pawn_attacks[s].black == 0 && pawn_attacks[s - 10].white > pawn_attacks[s - 10].black) {
            v -= 10;
            if (rooks_on_file[file].white > 0) {
                v -= 8;
            }
            return v;
        }
        // The mirror of white's walk: it ends at rank 3, the lowest rank that white pawns on rank
        // 2 attack.
        for (int x = s; x >= 41; x -= 10) {
            if (pawn_attacks[x].white > 0) {
                return v;
            }
        }
        const bool supported = pawn_attacks[s].black > 0 || pawn_attacks[s - 10].black > 0;
        if (T < 2650) {
            v += 16 * r_;
            if (rooks_on_file[file].black > 0) {
                v += 2 * r_;
            }
            if (rooks_on_file[file].white > 0) {
                v -= 2 * r_;
            }
            if (T == 0) {
                v += 8 * r_;
            }
            if (supported) {
                v += 4 * r_;
            }
            if (is_white_piece(st.board[s - 10]) && pawn_attacks[s - 10].black == 0) {
                v -= 4 * r_;
            }
        } else {
            v += 8 * r_;
            if (supported) {
                v += 2 * r_;
            }
        }
        return v;
    }

    const GameState& st;
    ReferenceEvaluation& r;
    int wk, bk, wd = 0, bd = 0;
    // For each square, how many pawns of either colour attack it.
    std::array<Counts, BOARD_SIZE> pawn_attacks{};
    // Ten entries, so that file - 1 and file + 1 are valid indexes for the a- and h-files too.
    std::array<Counts, 10> pawns_on_file{};
    std::array<Counts, 10> rooks_on_file{};
};

}  // namespace

ReferenceEvaluation reference_evaluation(const GameState& state) {
    ReferenceEvaluation r;
    // The old values are input to the scan, and they are also what the caller gets back unchanged
    // when a king can be captured.
    r.in_check = state.in_check;
    r.pawn_count = state.pawn_count;
    r.white_attacking = state.white_attacking;
    r.black_attacking = state.black_attacking;
    const int side = state.side_to_move;
    const int enemy_king = side == WHITE ? state.black_king_square : state.white_king_square;
    const int own_king = side == WHITE ? state.white_king_square : state.black_king_square;
    if (square_attacked(state, enemy_king, side) == 1) {
        r.king_capture = true;
        // Subtracting the ply makes an earlier capture score higher than a later one.
        r.score = MATE_VALUE - state.ply;
        return r;
    }
    r.in_check = square_attacked(state, own_king, -side);

    const int M = state.material_balance[state.ply];
    r.pawn_count = 0;
    Scan scan(state, r);
    scan.run();
    const int T = scan.T;
    EvaluationTerms& S = r.terms;
    if (scan.white_bishops >= 2) {
        S.minor_pieces += 15;
    }
    if (scan.black_bishops >= 2) {
        S.minor_pieces -= 15;
    }
    // One rook on rank 7 or 8 gives 10, two or more give 35 in total, and only while the black
    // king is on those ranks itself.
    if (scan.white_rooks_on_7_and_8 > 0 && state.black_king_square >= 81) {
        S.rooks += scan.white_rooks_on_7_and_8 > 1 ? 35 : 10;
    }
    if (scan.black_rooks_on_1_and_2 > 0 && state.white_king_square <= 38) {
        S.rooks -= scan.black_rooks_on_1_and_2 > 1 ? 35 : 10;
    }
    // Without pawns, bare kings or a single minor piece (up to 325) and two knights (640) are
    // drawn; up to 650 the sides must also be nearly level. Bishop against knight is thus drawn,
    // but knight and bishop on one side are not: T is 645 in both, M differs.
    const bool drawn =
        r.pawn_count == 0 && (T <= 325 || T == 640 || (T <= 650 && std::abs(M) < 100));
    const int sum = S.pawns + S.minor_pieces + S.rooks + S.queens + S.kings;
    // M is already from the view of the side to move, so only the sum of the terms changes sign
    // for black.
    r.score = drawn ? 0 : (side == BLACK ? -sum : sum) + M;
    return r;
}

}  // namespace torvex::testing
