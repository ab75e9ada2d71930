// The weights of the evaluation, by term. Where white's and black's differ they stand side by
// side, and the difference is intended: the program plays by these values as they are, and its
// bench signature holds them.
#pragma once

namespace torvex::weights {

// A weight that is not the same for both colours.
struct ByColour {
    int white;
    int black;
};

template <int Side>
constexpr int of(ByColour weight) {
    return Side > 0 ? weight.white : weight.black;
}

// The stage of the game, measured by the non-pawn material of both sides together.
constexpr int OPENING_MATERIAL = 5090;  // above: the development terms count
constexpr int ENDGAME_MATERIAL = 2650;  // below: the endgame terms; above: the pawn tables
constexpr int PAWN_ENDING_MATERIAL = 0;

// Development: castled, and the minor pieces' home squares left; counted only in the opening.
constexpr int FULLY_DEVELOPED = 6;

// clang-format off
//                                                   white  black
// Knights, and bishops while their side develops, like the centre: this share of its value.
constexpr ByColour KNIGHT_CENTRE_DIVISOR            {2,     1};
constexpr ByColour BISHOP_CENTRE_DIVISOR            {2,     1};
constexpr ByColour BISHOP_CENTRE_DEVELOPMENT_LIMIT  {5,     6};
// A bishop on d3/e3 (d6/e6) in front of its own centre pawn blocks it.
constexpr ByColour BLOCKING_BISHOP                  {30,    35};
// A bishop still on its back rank in the opening.
constexpr ByColour BISHOP_AT_HOME                   {5,     10};
// A queen on its home square while its side is undeveloped; from this development on it
// attacks instead, in the endgame.
constexpr ByColour QUEEN_DEVELOPMENT_LIMIT          {4,     5};
// clang-format on
constexpr int QUEEN_AT_HOME = 15;
constexpr int BISHOP_PAIR = 15;

// The start value of a pawn while its side is undeveloped (below PAWN_DEVELOPMENT_LIMIT). The
// colours differ in shape as well: white's b-pawn and c3 pawn lose, its d-, e- and f-pawns gain
// and gain more once beyond their third rank; black's pawns on a6 and d6, and on c5 and e5, gain.
constexpr int PAWN_DEVELOPMENT_LIMIT = 4;
constexpr int WHITE_WING_PAWN = -15;
constexpr int WHITE_CENTRE_PAWN = 30;
constexpr int WHITE_ADVANCED_CENTRE_PAWN = 20;
constexpr int BLACK_THIRD_RANK_PAWN = 20;
constexpr int BLACK_FOURTH_RANK_PAWN = 35;
// Late in the game the pawn tables give way to this much per row.
constexpr int LATE_PAWN_PER_ROW = 5;

// Pawn structure.
constexpr int ISOLATED_PAWN = 6;
constexpr int ISOLATED_DOUBLED_PAWN = 6;  // further, for an isolated pawn that is doubled
constexpr int DOUBLED_PAWN = 7;
constexpr int BACKWARD_PAWN = 10;
constexpr int BACKWARD_PAWN_ROOK = 8;  // further, with an enemy rook on its file
// A passed pawn gains so much per row as its side counts the rows (2 on its first rank).
constexpr int PASSED_PAWN_PER_ROW = 8;
constexpr int SUPPORTED_PASSED_PAWN_PER_ROW = 2;
constexpr int ENDGAME_PASSED_PAWN_PER_ROW = 16;
constexpr int ENDGAME_PASSED_PAWN_ROOK_PER_ROW = 2;  // own rook on the file adds, enemy's takes
constexpr int PAWN_ENDING_PASSED_PAWN_PER_ROW = 8;
constexpr int ENDGAME_SUPPORTED_PASSED_PAWN_PER_ROW = 4;
constexpr int ENDGAME_BLOCKED_PASSED_PAWN_PER_ROW = 4;

// Rooks before the endgame.
constexpr int CENTRE_FILE_ROOK = 2;  // on the c-, d- or e-file
constexpr int HALF_OPEN_FILE_ROOK = 6;
constexpr int OPEN_FILE_ROOK = 3;  // further, with no pawn of its own on the file either
constexpr int SEVENTH_RANK_ROOK = 10;
constexpr int SEVENTH_RANK_ROOKS = 25;  // further, for two or more

// Kings before the endgame.
constexpr int LOST_CASTLING = 35;
constexpr int KING_CENTRE_FACTOR = 4;
constexpr int SHIELD_PAWN_NEXT_RANK = 15;
constexpr int SHIELD_PAWN_SECOND_RANK = 6;
constexpr int OPEN_FILE_BESIDE_KING = 6;  // an enemy rook on a file beside the king, without pawns

// Kings and queens in the endgame.
constexpr int ENDGAME_KING_CENTRE_DIVISOR = 3;
constexpr int ATTACKING_KING_DISTANCE_FACTOR = 3;
constexpr int ATTACKING_QUEEN_DISTANCE_FACTOR = 2;
constexpr int OPPOSITION = 30;

// Draws by lack of material, when no pawn is left.
constexpr int ONE_MINOR_PIECE = 325;
constexpr int TWO_KNIGHTS = 640;
constexpr int MINOR_AGAINST_MINOR = 650;
constexpr int EVEN_MATERIAL = 100;  // a material balance smaller than this

}  // namespace torvex::weights
