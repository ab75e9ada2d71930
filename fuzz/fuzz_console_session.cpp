// Fuzzes a whole console session: a settings file, then typed lines and key presses fed to the
// program from start-up to the end of input, with the state checked before every prompt.
//
// Input: the bytes up to the first empty line (at most the first 64 bytes) become torvex.ini;
// every following line is typed at whatever prompt is showing, at most 200 of them. A line
// "~N" (N a digit) is not typed: it queues a key press that poll_key reports after N empty polls.
// To keep each run short the search depth is held at 2 or below before every prompt, and the
// user presses a key at every third pause, so computer-computer play always ends.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/move_generation.hpp"
#include "board/state_check.hpp"
#include "console/command_loop.hpp"
#include "platform/device_printer.hpp"
#include "support/scripted_console.hpp"

namespace {

constexpr std::size_t MAX_SETTINGS_BYTES = 64;
constexpr std::size_t MAX_LINES = 200;
constexpr int MAX_KEYS = 4;
constexpr int MAX_FUZZ_DEPTH = 2;
constexpr int PAUSES_PER_KEY = 3;

std::filesystem::path working_directory;
std::filesystem::path fuzzer_directory;
// TORVEX_FUZZ_TRANSCRIPT=1 prints what each run showed, to follow a reproducer.
bool show_transcripts = false;

// The user of a fuzz run: lines and keys from the input, and a key at every third pause.
class FuzzUser : public torvex::testing::ScriptedConsole {
  public:
    void wait_for_key(double seconds) override {
        ScriptedConsole::wait_for_key(seconds);
        if (++pauses_ % PAUSES_PER_KEY == 0) {
            add_key(" ");
        }
    }

  private:
    int pauses_ = 0;
};

struct Session {
    std::string settings;
    std::vector<std::string> lines;
    std::vector<int> key_delays;
};

Session split_input(std::string_view input) {
    Session session;
    const std::size_t blank_line = input.find("\n\n");
    const bool settings_end_found = blank_line < MAX_SETTINGS_BYTES;
    const std::size_t settings_size =
        settings_end_found ? blank_line : std::min(input.size(), MAX_SETTINGS_BYTES);
    session.settings = std::string(input.substr(0, settings_size));
    input.remove_prefix(settings_end_found ? settings_size + 2 : settings_size);

    while (!input.empty() && session.lines.size() < MAX_LINES) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        if (line.size() == 2 && line[0] == '~' && line[1] >= '0' && line[1] <= '9') {
            if (session.key_delays.size() < MAX_KEYS) {
                session.key_delays.push_back(line[1] - '0');
            }
        } else {
            session.lines.emplace_back(line);
        }
    }
    return session;
}

// Each run starts in an empty directory holding only its settings file. The fuzzer's own
// directory is current between runs, so that its relative corpus paths keep working.
void enter_working_directory(const std::string& settings) {
    for (const auto& entry : std::filesystem::directory_iterator(working_directory)) {
        std::filesystem::remove_all(entry.path());
    }
    std::ofstream(working_directory / "torvex.ini", std::ios::binary) << settings;
    std::filesystem::current_path(working_directory);
}

void check_before_prompt(torvex::GameState& state, const FuzzUser& user) {
    const std::string fault = torvex::check_state(state);
    if (!fault.empty()) {
        std::fprintf(stderr, "State check failed: %s\nTranscript:\n%s\n", fault.c_str(),
                     user.transcript().c_str());
        std::abort();
    }
    state.search_depth = std::min(state.search_depth, MAX_FUZZ_DEPTH);
}

void remove_working_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(working_directory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/torvex-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("torvex fuzz: working directory");
        std::abort();
    }
    working_directory = pattern;
    fuzzer_directory = std::filesystem::current_path();
    const char* transcripts = std::getenv("TORVEX_FUZZ_TRANSCRIPT");
    show_transcripts = transcripts != nullptr && std::string_view(transcripts) == "1";
    std::atexit(remove_working_directory);
    const std::string printer = (working_directory / "printer.txt").string();
    setenv("TORVEX_PRINTER", printer.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Session session =
        split_input(std::string_view(reinterpret_cast<const char*>(data), size));
    enter_working_directory(session.settings);

    FuzzUser user;
    for (const std::string& line : session.lines) {
        user.add_line(line);
    }
    for (const int delay : session.key_delays) {
        user.add_key(" ", delay);
    }
    torvex::DevicePrinter printer;
    torvex::Console console(user, user, user, printer);
    try {
        torvex::run_console_game(
            console, "", [&user](torvex::GameState& state) { check_before_prompt(state, user); });
    } catch (const torvex::MoveListOverflow&) {
        // The program's own end for a full move list.
    }
    std::filesystem::current_path(fuzzer_directory);
    if (show_transcripts) {
        std::fputs(user.transcript().c_str(), stdout);
    }
    return 0;
}
