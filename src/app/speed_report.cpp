/*
 * Times a perft count or a bench search with the steady clock, which changes to the system time
 * cannot disturb, and passes the node count and the elapsed seconds to one shared report.
 */
#include "app/speed_report.hpp"

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>

#include "board/perft.hpp"
#include "engine/bench.hpp"

namespace torvex {

namespace {

double seconds_since(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

void report_speed(std::ostream& out, uint64_t nodes, double seconds) {
    // An elapsed time of 0 gives a rate of 0 instead of a division by zero; 3,000,000 nodes in 1.5
    // s give 2,000,000.
    const auto nodes_per_second =
        seconds > 0 ? static_cast<uint64_t>(static_cast<double>(nodes) / seconds) : 0;
    out << "Time: " << std::fixed << std::setprecision(3) << seconds << " s\n";
    out << "Nodes/second: " << nodes_per_second << '\n';
    out << "Nodes searched: " << nodes << '\n';
}

void run_perft(const CommandLine& options, std::ostream& out) {
    const auto position = std::make_unique<Position>();
    // The returned error text can be dropped because run_program has already refused a bad FEN.
    start_position(*position, options.fen);
    const auto started = std::chrono::steady_clock::now();
    uint64_t nodes = 0;
    if (options.divide) {
        for (const auto& [move, count] : perft_divide(*position, options.perft_depth)) {
            out << move << ": " << count << '\n';
            nodes += count;
        }
    } else {
        nodes = perft(*position, options.perft_depth);
    }
    report_speed(out, nodes, seconds_since(started));
}

int run_bench(int depth, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    const int64_t nodes = search_bench_positions(depth, out);
    // A negative count signals failure, so it must be caught before the cast to unsigned would
    // turn it into a huge number.
    if (nodes < 0) {
        return 1;
    }
    report_speed(out, static_cast<uint64_t>(nodes), seconds_since(started));
    return 0;
}

}  // namespace torvex
