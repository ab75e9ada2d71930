/*
 * Turns plain numbers into the score and counter fields of an info line, holding no state.
 */
#include "uci/uci_info.hpp"

#include <algorithm>

#include "engine/mate_score.hpp"

namespace torvex {

std::string score_text(int value) {
    if (is_mate_score(value)) {
        return "mate " + std::to_string(moves_to_mate(value));
    }
    return "cp " + std::to_string(value);
}

std::string counts_text(int64_t nodes, int64_t microseconds) {
    const int64_t elapsed = std::max<int64_t>(microseconds, 1);
    // 3000 nodes in 1500000 microseconds give nps 2000 and time 1500; the product is formed in
    // double, since in int64_t a huge node count could overflow.
    return "nodes " + std::to_string(nodes) + " nps " +
           std::to_string(static_cast<int64_t>(static_cast<double>(nodes) * 1e6 /
                                               static_cast<double>(elapsed))) +
           " time " + std::to_string(microseconds / 1000);
}

}  // namespace torvex
