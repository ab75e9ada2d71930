/*
 * Plays games of random legal moves and hands each position, with the game recorded so far, to a
 * visitor. One generator, seeded once, draws the pawn layouts, the moves and the take backs in
 * turn, so a seed repeats a run only while the order of the draws stays the same. The board state
 * and the game record advance in step: a move made or unmade on the state is reported to the
 * record at once.
 */
#include "support/random_games.hpp"

#include <memory>
#include <random>
#include <vector>

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/starting_positions.hpp"
#include "console/game_record.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {

namespace {

constexpr int MAX_PLIES = 120;
constexpr int SHUFFLIX_STARTS = 3;
// One move in TAKE_BACK_ODDS is taken back again.
constexpr unsigned TAKE_BACK_ODDS = 8;

std::vector<int> legal_indices(GameState& state) {
    generate_moves(state, 1);
    std::vector<int> indices;
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        if (move_is_legal(state, index)) {
            indices.push_back(index);
        }
    }
    return indices;
}

void play_random_game(GameState& state, GameRecord& record, std::mt19937& random,
                      const PositionVisitor& visit) {
    record.begin_game(state);
    for (int ply = 0; ply < MAX_PLIES; ++ply) {
        visit(state, record.game());
        rebase_root(state);
        const std::vector<int> indices = legal_indices(state);
        if (indices.empty()) {
            // The visitor has already seen this final position at the top of the loop, so the
            // closing visit is skipped.
            return;
        }
        const int index = indices[random() % indices.size()];
        make_move(state, index);
        record.record_move(state, index);
        // A move taken back still uses up one of the MAX_PLIES turns.
        if (random() % TAKE_BACK_ODDS == 0) {
            unmake_move(state, state.last_made_move);
            record.record_take_back(state);
        }
    }
    // Reached only at the ply limit, where the position after the last turn is still unvisited.
    visit(state, record.game());
}

}  // namespace

void visit_random_games(std::uint32_t seed, int games_per_start, const PositionVisitor& visit) {
    std::mt19937 random(seed);
    ScriptedConsole scripted;
    GameRecord record{scripted.console()};
    const auto state = std::make_unique<GameState>();
    for (int start = 0; start < STARTING_POSITION_COUNT + SHUFFLIX_STARTS; ++start) {
        for (int game = 0; game < games_per_start; ++game) {
            *state = new_game_state();
            if (start < STARTING_POSITION_COUNT) {
                new_game(*state, start);
            } else {
                std::array<bool, 8> advanced{};
                for (bool& file_advanced : advanced) {
                    file_advanced = random() % 2 == 1;
                }
                place_shufflix_pawns(*state, advanced);
            }
            play_random_game(*state, record, random, visit);
        }
    }
}

}  // namespace torvex::testing
