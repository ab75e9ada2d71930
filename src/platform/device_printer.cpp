// Printing to a device, file or command; every line is flushed so that the paper follows the game.
#include "platform/device_printer.hpp"

#include <cstdlib>

namespace torvex {

namespace {

constexpr const char* DEFAULT_PRINTER = "/dev/lp0";

}  // namespace

DevicePrinter::DevicePrinter() {
    const char* setting = std::getenv("TORVEX_PRINTER");
    target_ = setting != nullptr && *setting != '\0' ? setting : DEFAULT_PRINTER;
    if (target_.front() == '|') {
        is_command_ = true;
        target_.erase(0, 1);
    }
}

DevicePrinter::~DevicePrinter() {
    close();
}

bool DevicePrinter::open() {
    if (output_ == nullptr) {
        output_ = is_command_ ? popen(target_.c_str(), "w") : std::fopen(target_.c_str(), "a");
    }
    return output_ != nullptr;
}

void DevicePrinter::close() {
    if (output_ == nullptr) {
        return;
    }
    if (is_command_) {
        pclose(output_);
    } else {
        std::fclose(output_);
    }
    output_ = nullptr;
}

bool DevicePrinter::print(std::string_view text, bool line_end) {
    if (!open()) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), output_) == text.size();
    if (line_end) {
        written = written && std::fputs("\r\n", output_) >= 0;
    }
    written = written && std::fflush(output_) == 0;
    if (!written) {
        // A later attempt, after the user switched printing on again, starts afresh.
        close();
    }
    return written;
}

}  // namespace torvex
