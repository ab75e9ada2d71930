/*
 * Types a script into a scripted console, runs the command loop on it and gathers what check_state
 * reports from the hook before each command prompt; a second function scans the screen for control
 * bytes.
 */
#include "hostile/hostile_session.hpp"

#include "board/state_check.hpp"
#include "console/command_loop.hpp"

namespace torvex::testing {

std::vector<std::string> run_session(ScriptedConsole& user, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        user.add_line(line);
    }
    std::vector<std::string> faults;
    run_console_game(user.console(), "", [&faults](GameState& state) {
        if (std::string fault = check_state(state); !fault.empty()) {
            faults.push_back(fault);
        }
    });
    return faults;
}

bool screen_free_of_control_bytes(const ScriptedConsole& user) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
        for (const char cell : user.screen().row_text(row)) {
            // Where char is signed, a byte above 127 would be negative and wrongly count as below
            // 32.
            const auto byte = static_cast<unsigned char>(cell);
            if (byte < 32 || byte == 127) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace torvex::testing
