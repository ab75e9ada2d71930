// The printer of a real run: a device, a file or a command named by TORVEX_PRINTER.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.hpp"

namespace torvex {

// TORVEX_PRINTER names a device or file that is appended to, or, when it begins with "|", a
// command that receives the text on its standard input; without it the first parallel port
// (/dev/lp0), which is never created when it is missing. Opened at the first print.
//
// A command's error output is kept off the screen and shown on stderr at the end, once the
// terminal has been given back; the end also waits for the commands to finish, saying so when
// that takes a while.
class DevicePrinter : public Printer {
  public:
    DevicePrinter();
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    [[nodiscard]] bool print(std::string_view text, bool line_end) override;
    bool still_printing() override;

  private:
    bool open();
    bool start_command();
    bool command_survives_start();
    void close();
    void wait_for_commands();
    void show_command_errors();

    std::string target_;
    bool is_command_ = false;
    bool is_default_device_ = false;
    FileChannel device_;
    int command_input_ = -1;
    pid_t command_ = -1;
    bool command_is_new_ = false;  // nothing sent to the running command yet
    std::vector<pid_t> started_commands_;
    std::FILE* command_errors_ = nullptr;
};

}  // namespace torvex
