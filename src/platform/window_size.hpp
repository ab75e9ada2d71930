// The size of the terminal window, and a request to the terminal to grow it. A terminal opened
// from the menu starts at its own default size, often a row short of the screen; most terminal
// programs take a request to resize their window from the program that runs in them.
#pragma once

#include <optional>

namespace torvex {

struct WindowSize {
    int rows;
    int columns;
};

// The size of the terminal on standard output; nullopt when it is no terminal or does not say.
std::optional<WindowSize> window_size();

// Asks the terminal on standard output for a window of at least rows x columns when it is
// smaller, and waits a moment for the new size; true when the window is that large now. A
// terminal that does not take the request keeps its size, and false is returned.
bool request_window_size(int rows, int columns);

}  // namespace torvex
