// The strength of a search depth as the console says it: " depth 5, about 1700".
#pragma once

#include <string>

namespace torvex {

std::string strength_line(int depth);

}  // namespace torvex
