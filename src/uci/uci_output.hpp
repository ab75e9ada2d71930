// The engine protocol's output: whole lines, each flushed at once, from the input loop and the
// search thread alike.
#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace torvex {

class UciOutput {
  public:
    explicit UciOutput(std::ostream& out) : out_(out) {}

    // Writes text and a line end; lines from two threads never mix.
    void line(std::string_view text);
    // An "info string" line, which a graphical interface shows as a message.
    void note(std::string_view text);
    // Why a line could not be written (the interface has gone, a full device), "" while all were.
    std::string failure();

  private:
    std::mutex mutex_;
    std::ostream& out_;
    std::string failure_;
};

}  // namespace torvex
