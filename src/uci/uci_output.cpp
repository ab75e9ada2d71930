#include "uci/uci_output.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "text/quoted_text.hpp"

namespace torvex {

void UciOutput::line(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The interface waits for each line, so none may sit in a buffer.
    out_ << text << std::endl;
    if (!out_ && failure_.empty()) {
        failure_ = errno != 0 ? std::strerror(errno) : "write error";
    }
}

std::string UciOutput::failure() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

void UciOutput::note(std::string_view text) {
    // Messages quote input, which may hold anything; what reaches the interface stays one line of
    // plain text of a bounded length.
    constexpr std::size_t LONGEST_NOTE = 400;
    line("info string " + escaped(text.size() > LONGEST_NOTE
                                      ? std::string(text.substr(0, LONGEST_NOTE)) + "..."
                                      : std::string(text)));
}

}  // namespace torvex
