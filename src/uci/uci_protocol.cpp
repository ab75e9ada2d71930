#include "uci/uci_protocol.hpp"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/starting_positions.hpp"
#include "engine/strength_levels.hpp"
#include "platform/bounded_line.hpp"
#include "text/letter_case.hpp"
#include "uci/go_limits.hpp"
#include "uci/uci_output.hpp"
#include "uci/uci_position.hpp"
#include "uci/uci_search.hpp"
#include "uci/uci_words.hpp"

namespace torvex {

namespace {

// Far more than the longest line an interface sends (a position with a few thousand moves), and
// little enough that a flood without a line end cannot take the machine's memory.
constexpr std::size_t MAX_UCI_LINE = 1024 * 1024;

std::string joined_complaints(const std::vector<std::string>& complaints) {
    std::string text;
    for (const std::string& complaint : complaints) {
        text += (text.empty() ? "" : "; ") + complaint;
    }
    return text;
}

class UciSession {
  public:
    explicit UciSession(std::ostream& out)
        : output_(out), game_(std::make_unique<UciGame>()), search_(output_) {
        start_new_game(*game_);
    }

    void refuse_long_line() {
        output_.note("a line of more than " + std::to_string(MAX_UCI_LINE) + " bytes is ignored");
    }

    std::string output_failure() { return output_.failure(); }

    // 0 when every line was written; else 1, with the reason told on errors.
    int output_status(std::ostream& errors) {
        const std::string failure = output_.failure();
        if (failure.empty()) {
            return 0;
        }
        errors << "torvex: the output could not be written (" << failure << ")\n";
        return 1;
    }

    // The interface has gone; a script that ends with a limited "go" still gets its move.
    void input_ended() { search_.finish(); }

    // Returns false when the session is over.
    bool handle(std::string_view line) {
        const std::vector<std::string_view> words = split_words(line);
        if (words.empty()) {
            return true;
        }
        const std::string_view command = words[0];
        const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
        if (command == "quit") {
            return false;
        }
        if (command == "uci") {
            identify();
        } else if (command == "isready") {
            output_.line("readyok");
        } else if (command == "ucinewgame") {
            search_.stop();
            search_.wait_until_idle();
            search_.forget_mates();
            start_new_game(*game_);
        } else if (command == "position") {
            for (const std::string& complaint : read_position(*game_, arguments)) {
                output_.note(complaint);
            }
        } else if (command == "go") {
            go(arguments);
        } else if (command == "stop") {
            search_.stop();
        } else if (command == "ponderhit") {
            if (!search_.ponderhit()) {
                output_.note("ponderhit: no 'go ponder' is waiting");
            }
        } else if (command == "setoption") {
            set_option(arguments);
        } else if (command == "debug") {
            // Nothing more to tell in debug mode.
        } else {
            output_.note("unknown command '" + shown(command) + "' is ignored");
        }
        return true;
    }

  private:
    void identify() {
        output_.line("id name Torvex");
        output_.line("id author the Torvex developers");
        output_.line("option name Variety type check default false");
        output_.line("option name UCI_LimitStrength type check default false");
        output_.line("option name UCI_Elo type spin default " +
                     std::to_string(HIGHEST_MEASURED_RATING) + " min " +
                     std::to_string(LOWEST_MEASURED_RATING) + " max " +
                     std::to_string(HIGHEST_MEASURED_RATING));
        output_.line("option name Threads type spin default 1 min 1 max " +
                     std::to_string(max_search_threads()));
        output_.line("uciok");
    }

    void go(const std::vector<std::string_view>& arguments) {
        const auto arrived = SearchClock::now();
        if (search_.busy()) {
            output_.note("a search is running; this 'go' is searched after it ('stop' ends both)");
        }
        std::vector<std::string> complaints;
        GoLimits limits = read_go_limits(arguments, game_->position.side_to_move, complaints);
        // A limited strength is a limited depth: the measured one nearest the rating asked for.
        if (limit_strength_) {
            const int depth = depth_for_rating(elo_);
            limits.depth = limits.depth > 0 ? std::min(limits.depth, depth) : depth;
        }
        // One line for all that is wrong with this "go", so that none reads as a reply to another.
        if (!complaints.empty()) {
            output_.note(joined_complaints(complaints));
        }
        if (limits.ponder) {
            output_.note(
                "go ponder: Torvex does not think on the opponent's time; the search "
                "begins at 'ponderhit', and 'stop' gets a move at once");
        }
        search_.start(*game_, limits, variety_, arrived);
    }

    // setoption name <name> value <value>; names are compared without regard to case.
    void set_option(const std::vector<std::string_view>& arguments) {
        std::size_t value_at = 0;
        while (value_at < arguments.size() && arguments[value_at] != "value") {
            ++value_at;
        }
        if (arguments.empty() || arguments[0] != "name") {
            output_.note("setoption needs 'name'");
            return;
        }
        const std::string name = joined(arguments, 1, value_at);
        const std::string value = lower_case(joined(arguments, value_at + 1, arguments.size()));
        if (lower_case(name) == "threads") {
            set_threads(value);
        } else if (lower_case(name) == "uci_elo") {
            set_elo(value);
        } else if (lower_case(name) == "uci_limitstrength") {
            if (value == "true" || value == "false") {
                limit_strength_ = value == "true";
            } else {
                output_.note("option UCI_LimitStrength takes 'true' or 'false', not '" +
                             shown(value) + "'");
            }
        } else if (lower_case(name) != "variety") {
            output_.note("unknown option '" + shown(name) + "' is ignored");
        } else if (value == "true" || value == "false") {
            variety_ = value == "true";
        } else {
            output_.note("option Variety takes 'true' or 'false', not '" + shown(value) + "'");
        }
    }

    // From the next search on, while UCI_LimitStrength is on; a rating beyond the measured
    // ones is taken as the nearest of them.
    void set_elo(const std::string& value) {
        long long asked = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, asked);
        if (value.empty() || stop != end || error != std::errc()) {
            output_.note("option UCI_Elo takes a rating from " +
                         std::to_string(LOWEST_MEASURED_RATING) + " to " +
                         std::to_string(HIGHEST_MEASURED_RATING) + ", not '" + shown(value) + "'");
            return;
        }
        elo_ = static_cast<int>(
            std::clamp<long long>(asked, LOWEST_MEASURED_RATING, HIGHEST_MEASURED_RATING));
        output_.note("UCI_Elo " + std::to_string(elo_) + " plays at depth " +
                     std::to_string(depth_for_rating(elo_)));
    }

    // From the next search on; a number beyond the range is taken as its nearest end.
    void set_threads(const std::string& value) {
        const int most = max_search_threads();
        long long asked = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, asked);
        if (value.empty() || stop != end || error != std::errc()) {
            output_.note("option Threads takes a number from 1 to " + std::to_string(most) +
                         ", not '" + shown(value) + "'");
            return;
        }
        const int threads = static_cast<int>(std::clamp<long long>(asked, 1, most));
        if (threads != asked) {
            output_.note("option Threads is from 1 to " + std::to_string(most) + "; " +
                         std::to_string(threads) + " is used");
        }
        search_.set_threads(threads);
    }

    UciOutput output_;
    std::unique_ptr<UciGame> game_;
    bool variety_ = false;
    bool limit_strength_ = false;
    int elo_ = HIGHEST_MEASURED_RATING;
    UciSearch search_;  // last: it is stopped before the rest goes
};

}  // namespace

int run_uci(std::istream& in, std::ostream& out, std::ostream& errors) {
    std::unique_ptr<UciSession> started;
    try {
        started = std::make_unique<UciSession>(out);
    } catch (const std::system_error& error) {
        out << "info string the search thread cannot be started (" << error.what()
            << "); Torvex ends" << std::endl;
        return 1;
    }
    UciSession& session = *started;
    while (const std::optional<BoundedLine> line = read_bounded_line(in, MAX_UCI_LINE)) {
        if (line->too_long) {
            session.refuse_long_line();
        } else if (!session.handle(line->text)) {
            return session.output_status(errors);
        }
        if (!session.output_failure().empty()) {
            return session.output_status(errors);  // nobody reads the answers any more
        }
    }
    session.input_ended();
    return session.output_status(errors);
}

}  // namespace torvex
