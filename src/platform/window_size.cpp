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
    const std::optional<WindowSize> size = window_size();
    return size && size->rows >= rows && size->columns >= columns;
}

}  // namespace

std::optional<WindowSize> window_size() {
    winsize size{};
    // A terminal that gives no size (0 x 0) says nothing of its window.
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 ||
        size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return WindowSize{size.ws_row, size.ws_col};
}

bool request_window_size(int rows, int columns) {
    const std::optional<WindowSize> size = window_size();
    if (!size) {
        return false;
    }
    if (size->rows >= rows && size->columns >= columns) {
        return true;
    }
    // The window manipulation sequence: resize the text area to rows x columns, never smaller
    // than it is.
    const std::string request = "\033[8;" + std::to_string(std::max(rows, size->rows)) + ";" +
                                std::to_string(std::max(columns, size->columns)) + "t";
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
