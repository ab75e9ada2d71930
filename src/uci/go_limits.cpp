#include "uci/go_limits.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "board/position.hpp"
#include "engine/root_search.hpp"
#include "uci/uci_words.hpp"

namespace torvex {

namespace {

// A time longer than this (about 31 years) is taken as this, so that no deadline overflows.
constexpr int64_t LONGEST_MILLISECONDS = 1'000'000'000'000;

enum class NumberRead { NotANumber, Number, BeyondRange };

// A whole number beyond the range of int64_t reads as the end of the range it is nearest to.
NumberRead read_number(std::string_view word, int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (stop != end || word.empty()) {
        return NumberRead::NotANumber;
    }
    if (error == std::errc::result_out_of_range) {
        value = word.front() == '-' ? std::numeric_limits<int64_t>::min()
                                    : std::numeric_limits<int64_t>::max();
        return NumberRead::BeyondRange;
    }
    return error == std::errc() ? NumberRead::Number : NumberRead::NotANumber;
}

// The largest value a limit takes.
int64_t largest_value(std::string_view name) {
    if (name == "depth" || name == "mate") {
        return DEEPEST_ITERATION;
    }
    if (name == "movestogo") {
        return MOVE_LIST_SIZE;
    }
    if (name == "nodes") {
        return std::numeric_limits<int64_t>::max();
    }
    return LONGEST_MILLISECONDS;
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

bool counted(std::string_view name) {
    return name == "depth" || name == "movestogo" || name == "mate";
}

// A word that begins a limit of its own, and so ends the moves of "searchmoves".
bool go_keyword(std::string_view word) {
    constexpr std::string_view KEYWORDS[] = {"wtime",    "btime",    "winc",   "binc",
                                             "movetime", "nodes",    "depth",  "movestogo",
                                             "mate",     "infinite", "ponder", "searchmoves"};
    return std::find(std::begin(KEYWORDS), std::end(KEYWORDS), word) != std::end(KEYWORDS);
}

// The moves after "searchmoves", up to the next keyword; returns the index of the last one taken.
std::size_t read_search_moves(const std::vector<std::string_view>& words, std::size_t k,
                              GoLimits& limits, std::vector<std::string>& complaints) {
    while (k + 1 < words.size() && !go_keyword(words[k + 1])) {
        limits.search_moves.emplace_back(words[++k]);
    }
    if (limits.search_moves.empty()) {
        complaints.push_back("go: 'searchmoves' names no move; every move is searched");
    }
    return k;
}

// The clock of the side to move must leave it some time. One at 0 or below, or one given for the
// other side alone (the interface has mixed them up), gets the shortest search on the clock,
// which keeps the interface waiting least.
// A clock that was not a number is told once, here, as what it comes to.
struct UnreadableClocks {
    bool white = false;
    bool black = false;
};

void check_own_clock(GoLimits& limits, int side_to_move, UnreadableClocks unreadable,
                     std::vector<std::string>& complaints) {
    const bool white = side_to_move == WHITE;
    const char* name = white ? "wtime" : "btime";
    int64_t& own_time = white ? limits.white_time : limits.black_time;
    int64_t& other_time = white ? limits.black_time : limits.white_time;
    if (white ? unreadable.black : unreadable.white) {
        complaints.push_back(std::string("go: '") + (white ? "btime" : "wtime") +
                             "' needs a whole number; that clock counts as run out");
    }
    if (white ? unreadable.white : unreadable.black) {
        complaints.push_back(std::string("go: '") + name +
                             "' needs a whole number; the shortest search is made");
        own_time = 0;
    } else if (own_time == NO_CLOCK && other_time != NO_CLOCK) {
        complaints.push_back(std::string("go: no ") + name +
                             " for the side to move; the shortest search is made");
        own_time = 0;
    } else if (own_time != NO_CLOCK && own_time <= 0) {
        complaints.push_back(std::string("go: '") + name + "' of " + std::to_string(own_time) +
                             " leaves the side to move no time; the shortest search is made");
        own_time = 0;
    }
    if (other_time != NO_CLOCK) {
        other_time = std::max<int64_t>(other_time, 0);
    }
}

}  // namespace

GoLimits read_go_limits(const std::vector<std::string_view>& words, int side_to_move,
                        std::vector<std::string>& complaints) {
    GoLimits limits;
    bool limited = false;
    UnreadableClocks unreadable;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string_view name = words[k];
        if (name == "infinite") {
            limits.infinite = true;
            continue;
        }
        if (name == "ponder") {
            limits.ponder = true;
            continue;
        }
        if (name == "searchmoves") {
            k = read_search_moves(words, k, limits, complaints);
            continue;
        }
        int64_t* field = number_field(limits, name);
        if (field == nullptr && !counted(name)) {
            complaints.push_back("go: '" + shown(name) + "' is not supported and is ignored");
            continue;
        }
        int64_t value = 0;
        const bool has_value = k + 1 < words.size();
        const NumberRead read =
            has_value ? read_number(words[k + 1], value) : NumberRead::NotANumber;
        const bool number = read != NumberRead::NotANumber;
        const bool beyond_range = read == NumberRead::BeyondRange;
        // A value that is no number is this limit's all the same, unless it begins another one.
        if (number || (has_value && !go_keyword(words[k + 1]))) {
            ++k;
        }
        const std::string what = "go: '" + std::string(name) + "' ";
        const int64_t largest = largest_value(name);
        if (number && (value > largest || beyond_range) && value > 0 && name != "movestogo") {
            complaints.push_back(what + "of " + std::string(words[k]) + " is beyond the " +
                                 (name == "depth" ? "deepest (" : "largest (") +
                                 std::to_string(largest) + "), which is " +
                                 (name == "depth" ? "searched" : "taken"));
            value = largest;
        }
        if (name == "winc" || name == "binc" || name == "movestogo") {
            // Neither limits the search by itself: a bad value counts as none.
            if (!number || value < 0) {
                complaints.push_back(what + "needs a whole number of 0 or more and is ignored");
                continue;
            }
            if (name == "movestogo") {
                limits.moves_to_go = static_cast<int>(std::min(value, largest));
            } else {
                *field = value;
            }
            continue;
        }
        limited = true;
        if (name == "wtime" || name == "btime") {
            // Checked once the clocks are known: only the side to move's counts.
            *field = number ? std::max(value, NO_CLOCK + 1) : 0;
            (name == "wtime" ? unreadable.white : unreadable.black) = !number;
            continue;
        }
        if (!number || value < 1) {
            const char* taken = name == "depth"   ? "depth 1 is searched"
                                : name == "nodes" ? "1 node is searched"
                                : name == "mate"  ? "a mate in 1 is looked for"
                                                  : "1 ms is searched";
            complaints.push_back(what + (number ? "of " + std::string(words[k]) + " " : "") +
                                 "needs a whole number above 0; " + taken);
            value = 1;
        }
        if (name == "depth") {
            limits.depth = static_cast<int>(value);
        } else if (name == "mate") {
            limits.mate = static_cast<int>(value);
        } else {
            *field = value;
        }
    }
    check_own_clock(limits, side_to_move, unreadable, complaints);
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
        const int64_t hard = std::max<int64_t>(stop_point(limits.move_time), 1);
        return {hard, hard, hard};
    }
    const int64_t left = side_to_move == WHITE ? limits.white_time : limits.black_time;
    if (left < 0) {
        return {};
    }
    const int64_t increment =
        side_to_move == WHITE ? limits.white_increment : limits.black_increment;
    return clock_budget(left, increment, limits.moves_to_go);
}

}  // namespace torvex
