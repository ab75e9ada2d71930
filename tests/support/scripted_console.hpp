// A console for tests: queued input lines and keys, a clock the test sets, recorded beeps, tones,
// speech and printer text, and a transcript of everything printed.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.hpp"

namespace torvex::testing {

struct RecordedTone {
    int frequency;
    double ticks;
    bool operator==(const RecordedTone&) const = default;
};

class ScriptedConsole : public Terminal, public Speaker, public Clock, public Printer {
  public:
    ScriptedConsole();

    Console& console() { return console_; }
    const Screen& screen() const { return console_.screen(); }
    // The row's 80 code page 437 bytes with trailing blanks removed.
    std::string row(int row) const;

    // Input: lines are read in order; when none is left, read_line ends the input.
    void add_line(const std::string& line);
    // The line added next is typed only after this many seconds on the clock, through which the
    // waiting task runs in its slices.
    void wait_before_next_line(double seconds) { waits_.emplace_back(lines_added_, seconds); }
    // A key that poll_key will return (after `polls_before` empty polls).
    void add_key(const std::string& key, int polls_before = 0);
    void set_time(double seconds_since_midnight) { time_ = seconds_since_midnight; }
    // Each reading of the clock adds this much (0 by default).
    void set_time_step(double seconds) { time_step_ = seconds; }
    // Makes the printer fail from now on.
    void break_printer() { printer_broken_ = true; }
    // As a speaker without a sound device: tones would only ring the bell.
    void remove_tone_device() { plays_tones_ = false; }
    void set_sound_notice(const std::string& notice) { sound_notice_ = notice; }

    int beeps() const { return beeps_; }
    const std::vector<RecordedTone>& tones() const { return tones_; }
    // Every text given to speak, in order, and how often speech was stopped.
    const std::vector<std::string>& spoken() const { return spoken_; }
    int speech_stops() const { return speech_stops_; }
    // What the printer received; a line end shows as "\n".
    const std::string& printer_text() const { return printer_text_; }
    // Everything printed, in order; "\n" for every line end and every move to another row.
    const std::string& transcript() const { return transcript_; }
    // Prompts shown by read_line, in order (with their question mark).
    const std::vector<std::string>& prompts() const { return prompts_; }
    double slept() const { return slept_; }

    // Terminal
    void text_printed(const Screen& screen, std::string_view text, bool line_end) override;
    void cursor_moved(const Screen& screen, bool row_changed) override;
    void screen_cleared(const Screen& screen) override;
    void cells_blanked(const Screen& screen) override;
    std::optional<std::string> read_line(const Screen& screen) override;
    std::string poll_key() override;
    void wait_for_key(double seconds) override;
    void bell() override { ++beeps_; }
    void set_waiting_task(std::function<void()> task) override { waiting_task_ = std::move(task); }
    bool prints_clear_of_typing() const override { return true; }
    // Speaker
    void beep() override { ++beeps_; }
    void tone(int frequency, double ticks) override { tones_.push_back({frequency, ticks}); }
    bool plays_tones() const override { return plays_tones_; }
    void speak(std::string_view text) override { spoken_.emplace_back(text); }
    void stop_speaking() override { ++speech_stops_; }
    std::string take_notice() override { return std::exchange(sound_notice_, ""); }
    // Clock
    double seconds_since_midnight() override;
    // Printer
    bool print(std::string_view text, bool line_end) override;

  private:
    struct PendingKey {
        std::string key;
        int polls_before;
    };
    Console console_;
    std::deque<std::string> lines_;
    std::size_t lines_added_ = 0;
    std::size_t lines_read_ = 0;
    std::vector<std::pair<std::size_t, double>> waits_;  // before the line of that number
    std::function<void()> waiting_task_;
    std::deque<PendingKey> keys_;
    double time_ = 36000.0;
    double time_step_ = 0.0;
    bool printer_broken_ = false;
    int beeps_ = 0;
    std::vector<RecordedTone> tones_;
    bool plays_tones_ = true;
    std::vector<std::string> spoken_;
    int speech_stops_ = 0;
    std::string sound_notice_;
    std::string printer_text_;
    std::string transcript_;
    std::vector<std::string> prompts_;
    std::string pending_prompt_;
    double slept_ = 0.0;
};

// Makes a fresh temporary directory the current one for the test's lifetime.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }
    // The whole content of a file in this directory, or "" when it does not exist.
    std::string read_file(const std::string& name) const;
    void write_file(const std::string& name, const std::string& content) const;

  private:
    std::string path_;
    std::string previous_;
};

}  // namespace torvex::testing
