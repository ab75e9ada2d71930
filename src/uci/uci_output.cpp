#include "uci/uci_output.hpp"

#include <string>

namespace torvex {

void UciOutput::line(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The interface waits for each line, so none may sit in a buffer.
    out_ << text << std::endl;
}

void UciOutput::note(std::string_view text) {
    line("info string " + std::string(text));
}

}  // namespace torvex
