// Local time of day from the system clock, with the fraction of the second kept for timings.
#include "platform/system_clock.hpp"

#include <chrono>
#include <ctime>

namespace torvex {

double SystemClock::seconds_since_midnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole_seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole_seconds, &local);
    const double fraction =
        duration<double>(now - system_clock::from_time_t(whole_seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace torvex
