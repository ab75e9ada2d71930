/*
 * Searches the built-in starting positions and then the FEN positions to one depth, and adds up
 * their nodes. Each position gets its own engine state, which bench_position searches and reports
 * on one line. The numbering runs on from the first list to the second. A FEN that cannot be read
 * ends the run with -1 in place of the total.
 */
#include "engine/bench.hpp"

#include <cstdint>
#include <iomanip>
#include <memory>
#include <string>

#include "board/fen.hpp"
#include "board/make_move.hpp"
#include "board/move_notation.hpp"
#include "board/starting_positions.hpp"
#include "engine/engine_state.hpp"
#include "engine/evaluation.hpp"
#include "engine/root_search.hpp"

namespace torvex {

const std::array<const char*, 4> BENCH_FENS = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1QBPPP/R3KB1R w KQ - 0 1",
    "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1",
};

namespace {

std::string trimmed(std::string text) {
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so that
    // everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Searches the position as the computer's move would, without display, key test or random
// choice, and prints its line. Returns the nodes searched.
int64_t bench_position(EngineState& engine, int number, int depth, std::ostream& out) {
    rebase_root(engine);
    out << "Position " << std::setw(2) << number << ": ";
    // evaluate returns MATE_VALUE - ply when the side to move could take the king, so this
    // equality holds only at ply 0.
    if (evaluate(engine) == MATE_VALUE) {
        out << "the king can be taken, nothing searched\n";
        return 0;
    }
    engine.node_count = 0;
    RootSearchHooks no_hooks;
    const RootSearchOutcome outcome = search_root(engine, depth, no_hooks);
    // A root list can hold only moves that leave the king to be taken. The reply at ply 1 then
    // scores MATE_VALUE - 1, which is -(MATE_VALUE - 1) for the root, and no move is printed.
    const bool has_move = outcome.root_move_count > 0 && outcome.root_alpha > -(MATE_VALUE - 1);
    // std::left stays in force on the stream until std::right undoes it, while setw covers just
    // the next item.
    out << "best " << std::left << std::setw(8)
        << (has_move ? trimmed(move_text(engine, 0)) : std::string("none")) << std::right
        << " value " << std::setw(6) << outcome.root_alpha << "  nodes " << engine.node_count
        << std::endl;  // a deep bench runs for minutes: show each position as it ends
    return engine.node_count;
}

}  // namespace

int64_t search_bench_positions(int depth, std::ostream& out) {
    int64_t total = 0;
    int number = 0;
    for (int position = 0; position < STARTING_POSITION_COUNT; ++position) {
        auto engine = std::make_unique<EngineState>();
        new_engine_game(*engine, position);
        total += bench_position(*engine, ++number, depth, out);
    }
    for (const char* fen : BENCH_FENS) {
        auto engine = std::make_unique<EngineState>();
        // The new game clears the flags before the FEN replaces the board of start 0.
        new_engine_game(*engine, 0);
        const std::string error = read_fen(*engine, fen);
        if (!error.empty()) {
            out << "Position " << std::setw(2) << ++number << ": " << error << '\n';
            return -1;
        }
        total += bench_position(*engine, ++number, depth, out);
    }
    return total;
}

}  // namespace torvex
