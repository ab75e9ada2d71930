// Makes the puzzles that come with the program from games the program plays against itself:
// positions where one move alone mates in one to three moves, or one capture alone wins material,
// as the program's own search finds them. Built and run by scripts/make-puzzles; writes EPD lines
// to standard output and a count to standard error. Its one argument is the count of captures to
// find: more than the set keeps, since scripts/check-puzzles drops those a stronger engine sees
// a second win in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/fen_writer.hpp"
#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/san_notation.hpp"
#include "engine/best_move.hpp"
#include "engine/engine_state.hpp"
#include "engine/mate_score.hpp"

namespace torvex {
namespace {

// Of each depth of mate, so that the set holds as many easy puzzles as hard ones.
constexpr int MATES_OF_EACH_DEPTH = 60;
constexpr int DEEPEST_MATE = 3;
constexpr int LONGEST_GAME = 160;
constexpr int OPENING_PLIES = 6;
constexpr int PLAY_DEPTH = 3;
constexpr int CAPTURE_DEPTH = 4;
// A capture wins when it gains this much, and every other move keeps the balance within the
// margin: only one move is the answer.
constexpr int WINNING_GAIN = 250;
constexpr int OTHER_MOVES_MARGIN = 60;
// A shallow search can miss a second winning move, or a reply that takes the gain back: a capture
// that passes is searched again deeper, and kept only if it still leaves the side at least a minor
// piece ahead and every other move at least two pawns worse.
constexpr int CONFIRM_DEPTH = 5;
constexpr int CONFIRMED_GAIN = 300;
constexpr int CONFIRMED_LEAD = 200;

// A small generator of its own, so that the same run makes the same set.
class Dice {
  public:
    int below(int count) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(count));
    }

  private:
    uint64_t state_ = 20270103;
};

void play(EngineState& state, const MoveRecord& move) {
    rebase_root(state);
    generate_moves(state, 1);
    for (int index = state.ply_list_start[0]; index < state.ply_list_start[1]; ++index) {
        const MoveRecord& candidate = state.move_list[index];
        if (candidate.from == move.from && candidate.to == move.to &&
            candidate.promotion == move.promotion) {
            make_move(state, index);
            rebase_root(state);
            return;
        }
    }
}

// The value of the position after move, for the side that made it.
int value_after(const EngineState& state, const MoveRecord& move, int depth) {
    auto after = std::make_unique<EngineState>(state);
    play(*after, move);
    if (legal_moves(*after).empty()) {
        return side_to_move_in_check(*after) ? MATE_VALUE : 0;
    }
    return -best_move(*after, depth).value;
}

// The value after one move, and the best value after any other, each searched to depth.
struct Values {
    int best = 0;
    int others = -MATE_VALUE;
};

Values values(const EngineState& state, const MoveRecord& best, int depth) {
    Values result;
    for (const MoveRecord& move : legal_moves(state)) {
        const int value = value_after(state, move, depth);
        if (move.from == best.from && move.to == best.to && move.promotion == best.promotion) {
            result.best = value;
        } else {
            result.others = std::max(result.others, value);
        }
    }
    return result;
}

bool mates_within(const EngineState& state, const MoveRecord& move, int moves) {
    auto after = std::make_unique<EngineState>(state);
    play(*after, move);
    return mated_within(*after, 2 * (moves - 1));
}

std::string epd(EngineState& state, const MoveRecord& move, const std::string& rest) {
    std::string fen = write_fen(state);
    fen.erase(fen.rfind(" 0 1"));
    auto scratch = std::make_unique<EngineState>(state);
    return fen + " bm " + san_notation(*scratch, move) + "; " + rest;
}

struct Maker {
    int captures_wanted = 0;
    std::set<std::string> seen;
    std::array<int, DEEPEST_MATE + 1> mates_of_depth{};
    int mates = 0;
    int captures = 0;
    // One puzzle of each kind a game, so that the set draws on many games.
    bool game_gave_mate = false;
    bool game_gave_capture = false;

    bool done() const {
        return mates >= MATES_OF_EACH_DEPTH * DEEPEST_MATE && captures >= captures_wanted;
    }

    // The one move that mates in the fewest moves, when there is one and no other does as well.
    void try_mate(EngineState& state) {
        if (game_gave_mate || mates >= MATES_OF_EACH_DEPTH * DEEPEST_MATE) {
            return;
        }
        auto scratch = std::make_unique<EngineState>(state);
        const SearchedMove best = best_move(*scratch, 2 * DEEPEST_MATE - 1);
        if (best.move.from == 0 || !is_mate_score(best.value) || best.value < 0) {
            return;
        }
        const int moves = moves_to_mate(best.value);
        if (moves < 1 || moves > DEEPEST_MATE ||
            mates_of_depth[static_cast<std::size_t>(moves)] >= MATES_OF_EACH_DEPTH) {
            return;
        }
        int mating = 0;
        for (const MoveRecord& move : legal_moves(state)) {
            mating += mates_within(state, move, moves) ? 1 : 0;
        }
        if (mating == 1 && mates_within(state, best.move, moves)) {
            game_gave_mate = true;
            ++mates_of_depth[static_cast<std::size_t>(moves)];
            emit(epd(state, best.move,
                     "dm " + std::to_string(moves) + "; id \"torvex mate " +
                         std::to_string(moves) + "." + std::to_string(++mates) + "\";"));
        }
    }

    void try_capture(EngineState& state) {
        if (captures >= captures_wanted || game_gave_capture) {
            return;
        }
        auto scratch = std::make_unique<EngineState>(state);
        const SearchedMove best = best_move(*scratch, CAPTURE_DEPTH);
        if (best.move.from == 0 || best.move.captured == 0 || is_mate_score(best.value)) {
            return;
        }
        const Values shallow = values(state, best.move, CAPTURE_DEPTH - 1);
        if (is_mate_score(shallow.best) || shallow.best < shallow.others + WINNING_GAIN ||
            shallow.others > OTHER_MOVES_MARGIN || shallow.others < -OTHER_MOVES_MARGIN) {
            return;
        }
        const Values deep = values(state, best.move, CONFIRM_DEPTH);
        if (is_mate_score(deep.best) || deep.best < CONFIRMED_GAIN ||
            deep.best < deep.others + CONFIRMED_LEAD) {
            return;
        }
        game_gave_capture = true;
        emit(epd(state, best.move,
                 "id \"torvex capture " + std::to_string(++captures) + "\"; c0 \"Win material\";"));
    }

    void emit(const std::string& line) {
        const std::string position = line.substr(0, line.find(" bm "));
        if (seen.insert(position).second) {
            std::cout << line << '\n' << std::flush;
        }
    }
};

// One game: a few moves at random, then the search's moves with a random one now and then, so
// that the games leave chances for the other side.
void play_game(Maker& maker, Dice& dice) {
    auto state = std::make_unique<EngineState>();
    new_engine_game(*state, 0);
    maker.game_gave_mate = false;
    maker.game_gave_capture = false;
    for (int ply = 0; ply < LONGEST_GAME && !maker.done(); ++ply) {
        const std::vector<MoveRecord> moves = legal_moves(*state);
        if (moves.empty()) {
            return;
        }
        if (ply >= OPENING_PLIES) {
            maker.try_mate(*state);
            maker.try_capture(*state);
        }
        if (ply < OPENING_PLIES || dice.below(5) == 0) {
            play(*state, moves[static_cast<std::size_t>(dice.below(static_cast<int>(moves.size())))]);
        } else {
            auto scratch = std::make_unique<EngineState>(*state);
            play(*state, best_move(*scratch, PLAY_DEPTH).move);
        }
    }
}

}  // namespace
}  // namespace torvex

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) < 1) {
        std::cerr << "usage: torvex_puzzle_maker CAPTURES\n";
        return 2;
    }
    torvex::Maker maker;
    maker.captures_wanted = std::atoi(argv[1]);
    torvex::Dice dice;
    int games = 0;
    while (!maker.done()) {
        torvex::play_game(maker, dice);
        ++games;
        std::cerr << "games " << games << ", mates " << maker.mates << ", captures "
                  << maker.captures << '\n';
    }
    return 0;
}
