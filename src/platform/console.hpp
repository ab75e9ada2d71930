// The console services every other layer uses: the 25 x 80 screen, keyboard, speaker, clock,
// random numbers, printer and the two file channels. The edges are small interfaces so that the
// terminal, plain and scripted backends can stand behind one facade.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_channel.hpp"
#include "platform/screen.hpp"

namespace torvex {

// Thrown by Console::read_line when the input has ended; the command loop ends the program as EN
// does.
class InputEnded : public std::runtime_error {
  public:
    InputEnded() : std::runtime_error("end of input") {}
};

// The longest line the console takes. Terminal::read_line gives back a longer one cut to one byte
// more, and the console refuses it; its rest is read and thrown away.
constexpr std::size_t MAX_TYPED_LINE = 4096;

// What the user sees and types on. Texts are code page 437 bytes.
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Called after every change of the screen model, with what changed in printing order, so that
    // a streaming backend can follow the text and a full-screen one can redraw.
    virtual void text_printed(const Screen& screen, std::string_view text, bool line_end) = 0;
    virtual void cursor_moved(const Screen& screen, bool row_changed) = 0;
    virtual void screen_cleared(const Screen& screen) = 0;
    // Cells were blanked without any text being printed (a short text written over a longer
    // one); only a backend that shows the whole screen has something to redraw.
    virtual void cells_blanked(const Screen& screen) = 0;
    // Shows the prompt (already printed into the screen model) and reads one line; nullopt at end
    // of input.
    virtual std::optional<std::string> read_line(const Screen& screen) = 0;
    // The next waiting key, or empty; never waits.
    virtual std::string poll_key() = 0;
    // Waits up to seconds or until a key is pressed; the key stays waiting.
    virtual void wait_for_key(double seconds) = 0;
    // Rings at once. The speaker calls it from its own thread, so it must not touch what the other
    // operations use.
    virtual void bell() = 0;
    // What the terminal shows of itself while it reads (the window has become too small for the
    // screen, or large enough again) goes to the listener as well, to be said. A backend with
    // nothing of the kind keeps no listener.
    virtual void set_notice_listener(std::function<void(std::string_view)>) {}
    // A line or the end of the input waits to be read. Only input whose lines are not keys (a
    // pipe) has anything to tell here; the keys of a terminal come through poll_key.
    virtual bool line_waiting() { return false; }
    // Why the output could no longer be written (a closed pipe, a full device), "" while it can.
    // Once it is lost the input counts as ended, so that the session ends as EN does.
    virtual std::string output_failure() const { return ""; }
    // A task that read_line runs about every WAITING_TASK_SECONDS while it waits for the line,
    // on the thread that called it; empty: none. A backend that cannot wait in slices never runs
    // it.
    virtual void set_waiting_task(std::function<void()>) {}
    // Text printed while a line is being typed stays clear of the typed line: a full screen
    // writes it on its own row; a stream would write it into the typed line, unless the input
    // is not typed there (a pipe).
    virtual bool prints_clear_of_typing() const { return false; }
};

constexpr double WAITING_TASK_SECONDS = 0.2;

// Beeps, tones and speech play in turn in the order asked for, and none of them waits for the
// sound to end.
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void beep() = 0;
    // frequency in hertz, duration in clock ticks of 1/18.2 s.
    virtual void tone(int frequency, double ticks) = 0;
    // False when tones can only be heard as the terminal bell, one bell for each tone.
    virtual bool plays_tones() const = 0;
    // Says the text, when speech is on; otherwise does nothing.
    virtual void speak(std::string_view text) = 0;
    // Silences the speech still talking or waiting to talk; beeps and tones play on.
    virtual void stop_speaking() = 0;
    // What the user should know about the sound (speech asked for but impossible), once; then "".
    virtual std::string take_notice() = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double seconds_since_midnight() = 0;
};

class Printer {
  public:
    virtual ~Printer() = default;
    // Returns false when the printer cannot be used.
    [[nodiscard]] virtual bool print(std::string_view text, bool line_end) = 0;
    // False once the printer is known to have stopped taking text (a printer command that has
    // ended), so that the user learns of it without waiting for the next print.
    virtual bool still_printing() { return true; }
};

class Console {
  public:
    Console(Terminal& terminal, Speaker& speaker, Clock& clock, Printer& printer);

    // Screen.
    void clear_screen();
    void move_cursor(int row, int column);  // 1-based
    int cursor_row() const;
    int cursor_column() const;
    void print_text(std::string_view text, bool line_end = false);
    // A blank or a minus sign, the digits, one trailing blank.
    void print_number(long value, bool line_end = false);
    // Blanks up to count cells of a row from the column on; the cursor stays. Output that follows
    // the printing order (plain text) has nothing to take back and is not touched.
    void blank_cells(int row, int column, int count);
    const Screen& screen() const { return screen_; }
    // Brief output is for a reader who takes it line by line (a screen reader, a script): the
    // callers leave out what only a watcher of the whole screen wants, such as the computer's
    // thinking and the clocks.
    void set_brief(bool brief) { brief_ = brief; }
    bool brief() const { return brief_; }

    // Keyboard. read_line writes the prompt (and "? " with question_mark), reads a line and returns
    // it without its outer blanks; a line with a comma gets "Redo from start" and is read again.
    // Throws InputEnded at end of input.
    std::string read_line(std::string_view prompt, bool question_mark = false);
    // What read_line does while it waits (empty: nothing). The task may print; the cursor is put
    // back where the typed line goes.
    void set_waiting_task(std::function<void()> task);
    bool prints_clear_of_typing() const { return terminal_.prints_clear_of_typing(); }
    std::string poll_key();
    // While set, a line or the end of the input waiting in a pipe counts as a key for poll_key
    // and stays for the next prompt: a long command stops for what a script sends during it.
    void set_waiting_line_is_key(bool waiting_line_is_key) {
        waiting_line_is_key_ = waiting_line_is_key;
    }
    std::string output_failure() const { return terminal_.output_failure(); }

    // Speaker, clock, waiting. A line read by read_line stops the speech still talking.
    void beep();
    void tone(int frequency, double ticks);
    bool plays_tones() const;
    void speak(std::string_view text);
    // Prints the text with a line end and says it.
    void announce(std::string_view text);
    std::string take_sound_notice();
    void sleep(double seconds);  // a key press ends it and stays waiting
    double timer();              // seconds since midnight

    // The 24-bit generator.
    double random();
    void randomize();
    uint32_t random_state() const { return random_state_; }

    // Printer: false when it cannot be used.
    [[nodiscard]] bool printer_print(std::string_view text, bool line_end = false);
    bool printer_still_printing();

    // File channels 1 and 2 (relative names are in the current directory). Line ends are CR LF.
    // file_print writes its text and line end whole or not at all, and returns false when it
    // cannot.
    [[nodiscard]] FileStatus open_file(const std::string& name, FileMode mode, int channel);
    [[nodiscard]] bool file_print(int channel, std::string_view text, bool line_end = false);
    int file_read_char(int channel);  // the next byte, or -1 at the end
    void file_skip_line(int channel);
    bool file_at_end(int channel);
    void close_file(int channel);
    bool file_open(int channel) const;
    // The whole file at once, which replaces the former one only when it is complete.
    bool write_whole_file(const std::string& name, std::string_view text);

  private:
    Terminal& terminal_;
    Speaker& speaker_;
    Clock& clock_;
    Printer& printer_;
    Screen screen_;
    uint32_t random_state_ = 327680;
    bool brief_ = false;
    bool waiting_line_is_key_ = false;
    std::array<FileChannel, 3> files_;  // channels 1 and 2
};

// Waiting lines count as keys while the guard lives.
class WaitingLinesAsKeys {
  public:
    explicit WaitingLinesAsKeys(Console& console) : console_(console) {
        console_.set_waiting_line_is_key(true);
    }
    ~WaitingLinesAsKeys() { console_.set_waiting_line_is_key(false); }
    WaitingLinesAsKeys(const WaitingLinesAsKeys&) = delete;
    WaitingLinesAsKeys& operator=(const WaitingLinesAsKeys&) = delete;

  private:
    Console& console_;
};

}  // namespace torvex
