// The scripted console: every device of the Console replaced by something a test can fill in
// and inspect.
#include "support/scripted_console.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace torvex::testing {

// The object passes itself as all four devices. console_ is the first member, so the queues and
// strings below it are not yet built while Console's constructor runs, and that constructor must
// not call a device.
ScriptedConsole::ScriptedConsole() : console_(*this, *this, *this, *this) {}

std::string ScriptedConsole::row(int row) const {
    std::string text = screen().row_text(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void ScriptedConsole::add_line(const std::string& line) {
    ++lines_added_;
    lines_.push_back(line);
}

void ScriptedConsole::add_key(const std::string& key, int polls_before) {
    keys_.push_back({key, polls_before});
}

void ScriptedConsole::text_printed(const Screen&, std::string_view text, bool line_end) {
    transcript_ += text;
    if (line_end) {
        transcript_ += '\n';
    }
    // Console prints a prompt as one text just before it reads the line.
    pending_prompt_ = std::string(text);
}

namespace {

// Adds no second line end, so a line end followed by a move to another row counts once.
void end_transcript_line(std::string& transcript) {
    if (!transcript.empty() && transcript.back() != '\n') {
        transcript += '\n';
    }
}

}  // namespace

void ScriptedConsole::cursor_moved(const Screen&, bool row_changed) {
    if (row_changed) {
        end_transcript_line(transcript_);
    }
    pending_prompt_.clear();
}

void ScriptedConsole::screen_cleared(const Screen&) {
    end_transcript_line(transcript_);
    pending_prompt_.clear();
}

// The transcript follows the printing order, which blanking does not change.
void ScriptedConsole::cells_blanked(const Screen&) {}

std::optional<std::string> ScriptedConsole::read_line(const Screen&) {
    // The prompt is recorded even when no line is left to answer it.
    prompts_.push_back(pending_prompt_);
    pending_prompt_.clear();
    if (lines_.empty()) {
        return std::nullopt;
    }
    // A wait carries the count of lines added before it, so 0 belongs to the first line, read
    // while lines_read_ is 0. Time passes in whole slices, so the last one may overrun the wait.
    for (const auto& [number, seconds] : waits_) {
        for (double waited = 0; number == lines_read_ && waited < seconds;
             waited += WAITING_TASK_SECONDS) {
            time_ += WAITING_TASK_SECONDS;
            if (waiting_task_) {
                waiting_task_();
            }
        }
    }
    ++lines_read_;
    std::string line = lines_.front();
    lines_.pop_front();
    transcript_ += line;
    transcript_ += '\n';
    return line;
}

// Only the front key counts down: with polls_before 2, two polls come back empty and the third
// returns it. The next key's count starts after that.
std::string ScriptedConsole::poll_key() {
    if (keys_.empty()) {
        return "";
    }
    PendingKey& next = keys_.front();
    if (next.polls_before > 0) {
        --next.polls_before;
        return "";
    }
    std::string key = next.key;
    keys_.pop_front();
    return key;
}

void ScriptedConsole::wait_for_key(double seconds) {
    // Only the total is kept; the scripted clock does not move.
    slept_ += seconds;
}

double ScriptedConsole::seconds_since_midnight() {
    // The step is added after the reading, so the first reading is exactly the time that was set.
    const double now = time_;
    time_ += time_step_;
    return now;
}

bool ScriptedConsole::print(std::string_view text, bool line_end) {
    if (printer_broken_) {
        return false;
    }
    printer_text_ += text;
    if (line_end) {
        printer_text_ += '\n';
    }
    return true;
}

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/torvex-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Leaves the directory before removing it; the error code overloads keep file system errors
    // from being thrown out of the destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::read_file(const std::string& name) const {
    std::ifstream file(path_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TemporaryDirectory::write_file(const std::string& name, const std::string& content) const {
    std::ofstream file(path_ + "/" + name, std::ios::binary);
    file << content;
}

}  // namespace torvex::testing
