// The full-screen terminal backend: draws the screen model at the top-left of the terminal and
// the line being typed at the prompt (platform/line_editor.hpp edits it). Nothing else in the
// program sees the curses library.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.hpp"
#include "platform/line_editor.hpp"

namespace torvex {

class CursesTerminal : public Terminal {
  public:
    // Takes over the terminal; nullptr when the terminal cannot be driven.
    static std::unique_ptr<CursesTerminal> open();
    // Gives the terminal back as it was.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void text_printed(const Screen& screen, std::string_view text, bool line_end) override;
    void cursor_moved(const Screen& screen, bool row_changed) override;
    void screen_cleared(const Screen& screen) override;
    void cells_blanked(const Screen& screen) override;
    std::optional<std::string> read_line(const Screen& screen) override;
    void set_waiting_task(std::function<void()> task) override { waiting_task_ = std::move(task); }
    bool prints_clear_of_typing() const override { return true; }
    std::string poll_key() override;
    void wait_for_key(double seconds) override;
    void bell() override;
    void set_notice_listener(std::function<void(std::string_view)> listener) override;

  private:
    std::function<void()> waiting_task_;
    // What one look at the keyboard found: a byte, a special key code (an arrow, a resize),
    // nothing within the time, the terminal given back to the program after a stop, or the end:
    // the terminal has gone or a signal asked the session to end.
    enum class InputKind { Byte, Special, Nothing, Resumed, Ended };
    struct Input {
        InputKind kind;
        unsigned code = 0;
    };
    // Where the line being typed stands, drawn over the screen model.
    struct Prompt {
        int row = 1;
        int column = 1;
    };

    CursesTerminal(void* curses_screen, bool locale_is_utf8);
    // Waits up to timeout_milliseconds (-1: without a limit), looking for signals meanwhile.
    Input next_input(int timeout_milliseconds);
    // A return from an outside stop or a resize asks for the screen to be drawn again; true when
    // the input was one of those and the screen has been drawn.
    bool redrawn_for(const Input& input);
    Input read_input(int timeout_milliseconds);
    void skip_rest_of_character();
    void skip_escape_sequence();
    void changed(const Screen& screen);
    void draw(const Prompt* prompt = nullptr);
    void draw_if_changed();
    bool too_small() const;
    void tell_size_change();

    void* curses_screen_;
    bool locale_is_utf8_;  // otherwise graphics the locale lacks are drawn another way
    const Screen* screen_ = nullptr;
    bool changed_ = false;
    std::chrono::steady_clock::time_point last_draw_;
    std::optional<Input> waiting_key_;
    LineEditor line_editor_;
    std::function<void(std::string_view)> notice_listener_;
    bool shown_too_small_ = false;
};

}  // namespace torvex
