// The clock of a real run: local time of day.
#pragma once

#include "platform/console.hpp"

namespace torvex {

class SystemClock : public Clock {
  public:
    double seconds_since_midnight() override;
};

}  // namespace torvex
