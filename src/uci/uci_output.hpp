// The engine protocol's output: whole lines, each flushed at once, from the input loop and the
// search thread alike.
#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace torvex {

class UciOutput {
  public:
    explicit UciOutput(std::ostream& out) : out_(out) {}

    // Writes text and a line end; lines from two threads never mix.
    void line(std::string_view text);
    // An "info string" line, which a graphical interface shows as a message.
    void note(std::string_view text);

  private:
    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace torvex
