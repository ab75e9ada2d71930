# Writes the source file that holds the program's version: the project's version, or, in a git
# checkout, the version with the checkout's description, so that a build between releases says
# which commit it is. Runs at every build; the file is only rewritten when the text changes.
# Arguments: SOURCE_DIR, PROJECT_VERSION, OUTPUT.
cmake_minimum_required(VERSION 3.20)
set(TORVEX_VERSION "${PROJECT_VERSION}")
# Only the source tree's own .git counts: a tarball unpacked inside another repository must not
# take that repository's description.
if(EXISTS "${SOURCE_DIR}/.git")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" describe --tags --always --dirty --match "v[0-9]*"
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE description
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET
      RESULT_VARIABLE status)
    if(status EQUAL 0 AND description MATCHES "^v([0-9].*)")
      # A release tag: v1.2.0, or v1.2.0-3-gabc1234 three commits after it.
      set(TORVEX_VERSION "${CMAKE_MATCH_1}")
    elseif(status EQUAL 0 AND NOT description STREQUAL "")
      # No release tag yet: the abbreviated commit.
      set(TORVEX_VERSION "${PROJECT_VERSION}-g${description}")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [[
// Generated at build time from the project's version and the git checkout.
#include "app/program_version.hpp"

namespace torvex {

std::string_view program_version() {
    return "@TORVEX_VERSION@";
}

}  // namespace torvex
]])
