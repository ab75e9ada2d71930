#include "platform/speaker.hpp"

#include <gtest/gtest.h>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

TEST(BellFallbackTest, SweepOfTonesRingsTheBellOnce) {
    testing::ScriptedConsole devices;
    BellFallback fallback(devices, devices);
    devices.set_time_step(0.005);
    for (int i = 0; i < 113; ++i) {
        fallback.tone();
    }
    EXPECT_EQ(devices.beeps(), 1);
}

TEST(BellFallbackTest, TonesMoreThanASecondApartRingEach) {
    const struct {
        double first;
        double second;
        int beeps;
    } cases[] = {
        {100.0, 100.9, 1},
        {100.0, 101.0, 1},
        {100.0, 101.5, 2},
        {86399.8, 0.1, 2},  // over midnight
    };
    for (const auto& c : cases) {
        testing::ScriptedConsole devices;
        BellFallback fallback(devices, devices);
        devices.set_time(c.first);
        fallback.tone();
        devices.set_time(c.second);
        fallback.tone();
        EXPECT_EQ(devices.beeps(), c.beeps) << c.first << " " << c.second;
    }
}

}  // namespace
}  // namespace torvex
