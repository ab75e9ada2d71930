#include "platform/window_size.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace torvex {

namespace {

// A terminal that takes the request resizes within a few frames; one that ignores it costs the
// start no more than this.
constexpr auto RESIZE_WAIT = std::chrono::milliseconds(500);
constexpr auto RESIZE_LOOK = std::chrono::milliseconds(20);

bool window_at_least(int rows, int columns) {
    winsize size{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row >= rows &&
           size.ws_col >= columns;
}

}  // namespace

bool request_window_size(int rows, int columns) {
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return false;
    }
    if (size.ws_row >= rows && size.ws_col >= columns) {
        return true;
    }
    // The window manipulation sequence: resize the text area to rows x columns, never smaller
    // than it is.
    const std::string request = "\033[8;" + std::to_string(std::max<int>(rows, size.ws_row)) + ";" +
                                std::to_string(std::max<int>(columns, size.ws_col)) + "t";
    if (write(STDOUT_FILENO, request.data(), request.size()) !=
        static_cast<ssize_t>(request.size())) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + RESIZE_WAIT;
    while (!window_at_least(rows, columns)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(RESIZE_LOOK);
    }
    return true;
}

}  // namespace torvex
