#include "uci/go_limits.hpp"

#include <algorithm>
#include <charconv>

#include "board/position.hpp"
#include "engine/root_search.hpp"

namespace torvex {

namespace {

// Time lost between the clock of the interface and ours: the lines, the thread start and the end
// of the search after the stop signal.
constexpr int64_t SAFETY_MARGIN = 50;
// With no moves-to-go given, the time left is spread as if this many moves remained.
constexpr int64_t DEFAULT_MOVES_TO_GO = 30;
// No single move may use more than this share of the time left, so a misjudged move cannot lose.
constexpr int64_t LARGEST_SHARE_DIVISOR = 4;
// A new iteration may start until the soft budget; one already running may go on to this many
// times that budget.
constexpr int64_t HARD_TO_SOFT_RATIO = 3;
// Enough for the first iteration even when the clock is nearly out.
constexpr int64_t SHORTEST_SEARCH = 5;

bool read_number(std::string_view word, int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

int64_t* number_field(GoLimits& limits, std::string_view name) {
    if (name == "wtime")
        return &limits.white_time;
    if (name == "btime")
        return &limits.black_time;
    if (name == "winc")
        return &limits.white_increment;
    if (name == "binc")
        return &limits.black_increment;
    if (name == "movetime")
        return &limits.move_time;
    if (name == "nodes")
        return &limits.nodes;
    return nullptr;
}

}  // namespace

GoLimits read_go_limits(const std::vector<std::string_view>& words,
                        std::vector<std::string>& complaints) {
    GoLimits limits;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string_view name = words[k];
        if (name == "infinite") {
            limits.infinite = true;
            continue;
        }
        int64_t* field = number_field(limits, name);
        const bool counted = name == "depth" || name == "movestogo";
        if (field == nullptr && !counted) {
            complaints.push_back("go: '" + std::string(name) + "' is not supported and is ignored");
            continue;
        }
        int64_t value = 0;
        if (k + 1 >= words.size() || !read_number(words[k + 1], value)) {
            complaints.push_back("go: '" + std::string(name) + "' needs a whole number");
            continue;
        }
        ++k;
        if (field != nullptr) {
            *field = value;
        } else if (name == "depth") {
            limits.depth = static_cast<int>(std::clamp<int64_t>(value, 1, DEEPEST_ITERATION));
        } else {
            limits.moves_to_go = static_cast<int>(std::clamp<int64_t>(value, 0, MOVE_LIST_SIZE));
        }
    }
    const bool limited = limits.depth > 0 || limits.nodes > 0 || limits.move_time > 0 ||
                         limits.white_time >= 0 || limits.black_time >= 0;
    if (!limited) {
        limits.infinite = true;
    }
    return limits;
}

TimeBudget time_budget(const GoLimits& limits, int side_to_move) {
    if (limits.infinite) {
        return {};
    }
    if (limits.move_time > 0) {
        const int64_t hard = std::max(limits.move_time - SAFETY_MARGIN, limits.move_time / 2);
        return {hard, std::max<int64_t>(hard, 1)};
    }
    const int64_t left = side_to_move == WHITE ? limits.white_time : limits.black_time;
    if (left < 0) {
        return {};
    }
    const int64_t increment = std::max<int64_t>(
        side_to_move == WHITE ? limits.white_increment : limits.black_increment, 0);
    const int64_t moves = limits.moves_to_go > 0 ? limits.moves_to_go : DEFAULT_MOVES_TO_GO;
    const int64_t soft = left / moves + increment * 3 / 4;
    const int64_t hard =
        std::max(std::min(left / LARGEST_SHARE_DIVISOR, soft * HARD_TO_SOFT_RATIO) - SAFETY_MARGIN,
                 SHORTEST_SEARCH);
    return {std::min(soft, hard), hard};
}

}  // namespace torvex
