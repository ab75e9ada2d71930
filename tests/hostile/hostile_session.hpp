// A whole console session for the hostile-input tests: the program from start-up to the end of
// its input, with the state checked before every prompt of the command loop.
#pragma once

#include <string>
#include <vector>

#include "support/scripted_console.hpp"

namespace torvex::testing {

inline constexpr const char* FAREWELL_LINE = ">>>>>>>>>>>>> Torvex v1.76 by Ostrand <<<<<<<<<<<<<";
// Blind mode, big board, tones, depth 1: the computer answers at once.
inline constexpr const char* QUICK_SETTINGS = "Y\r\nN\r\nN\r\n1\r\n";

// A user who presses a key during every pause, so that computer-computer play ends after one
// move.
class KeyAtPauseConsole : public ScriptedConsole {
  public:
    void wait_for_key(double seconds) override {
        ScriptedConsole::wait_for_key(seconds);
        add_key(" ");
    }
};

// Types the lines, runs the program until its input ends, and returns the state faults found
// before the prompts (none in a sound session).
std::vector<std::string> run_session(ScriptedConsole& user, const std::vector<std::string>& lines);

// True when no cell of the screen holds a control byte.
bool screen_free_of_control_bytes(const ScriptedConsole& user);

}  // namespace torvex::testing
