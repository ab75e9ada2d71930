// The printer of a real run: a device, a file or a command named by TORVEX_PRINTER.
#pragma once

#include <cstdio>
#include <string>

#include "platform/console.hpp"

namespace torvex {

// TORVEX_PRINTER names a device or file that is appended to, or, when it begins with "|", a
// command that receives the text on its standard input; without it the first parallel port
// (/dev/lp0), which is never created when it is missing. Opened at the first print.
class DevicePrinter : public Printer {
  public:
    DevicePrinter();
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    bool print(std::string_view text, bool line_end) override;

  private:
    bool open();
    void close();
    std::string target_;
    bool is_command_ = false;
    bool is_default_device_ = false;
    std::FILE* output_ = nullptr;
};

}  // namespace torvex
