// Printing to a device, file or command; every line is flushed so that the paper follows the game.
#include "platform/device_printer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace torvex {

namespace {

constexpr const char* DEFAULT_PRINTER = "/dev/lp0";

}  // namespace

DevicePrinter::DevicePrinter() {
    const char* setting = std::getenv("TORVEX_PRINTER");
    is_default_device_ = setting == nullptr || *setting == '\0';
    target_ = is_default_device_ ? DEFAULT_PRINTER : setting;
    if (target_.front() == '|') {
        is_command_ = true;
        target_.erase(0, 1);
    }
}

DevicePrinter::~DevicePrinter() {
    close();
}

namespace {

// A missing port must fail rather than turn into a plain file of that name.
std::FILE* open_existing_device(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = fdopen(descriptor, "a");
    if (stream == nullptr) {
        ::close(descriptor);
    }
    return stream;
}

}  // namespace

bool DevicePrinter::open() {
    if (output_ == nullptr) {
        if (is_command_) {
            output_ = popen(target_.c_str(), "w");
        } else if (is_default_device_) {
            output_ = open_existing_device(target_);
        } else {
            output_ = std::fopen(target_.c_str(), "a");
        }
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
