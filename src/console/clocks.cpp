#include "console/clocks.hpp"

#include <algorithm>
#include <cmath>

#include "text/words.hpp"

namespace torvex {

namespace {

constexpr int32_t SECONDS_PER_DAY = 86400;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;

}  // namespace

int32_t clock_reading(Console& console, double offset) {
    return static_cast<int32_t>(std::lround(console.timer() - offset));
}

// Clock readings restart at midnight, so an interval across it comes out nearly a day short. A
// small shortfall is a computer-computer pause that a key cut short: nothing is left to charge.
int32_t interval(int32_t start, int32_t stop) {
    const int32_t seconds = stop - start;
    if (seconds >= 0) {
        return seconds;
    }
    return seconds < -SECONDS_PER_DAY / 2 ? seconds + SECONDS_PER_DAY : 0;
}

void charge_mover(GameState& game, int32_t seconds) {
    if (game.side_to_move == BLACK) {
        game.white_time_total += seconds;
    } else {
        game.black_time_total += seconds;
    }
}

int32_t uncharged_seconds(const GameState& game, Console& console) {
    if (game.clock_start_mark == 0) {
        return 0;
    }
    return interval(game.clock_start_mark, clock_reading(console));
}

std::string duration(int32_t seconds) {
    const auto whole = static_cast<std::size_t>(std::max<int32_t>(seconds, 0));
    const std::string second_part = counted(whole % SECONDS_PER_MINUTE, "second", "seconds");
    if (whole < SECONDS_PER_MINUTE) {
        return second_part;
    }
    const std::string minute_part =
        counted(whole % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, "minute", "minutes");
    if (whole < SECONDS_PER_HOUR) {
        return minute_part + ", " + second_part;
    }
    return counted(whole / SECONDS_PER_HOUR, "hour", "hours") + ", " + minute_part + ", " +
           second_part;
}

}  // namespace torvex
