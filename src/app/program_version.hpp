// The version of this build, as --version reports it. The definition is generated when the
// program is built.
#pragma once

#include <string_view>

namespace torvex {

std::string_view program_version();

}  // namespace torvex
