#include "platform/device_printer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

// Sets TORVEX_PRINTER for one test.
class PrinterSetting {
  public:
    explicit PrinterSetting(const std::string& value) {
        setenv("TORVEX_PRINTER", value.c_str(), 1);
    }
    ~PrinterSetting() { unsetenv("TORVEX_PRINTER"); }
};

TEST(DevicePrinterTest, AppendsLinesToNamedFile) {
    testing::TemporaryDirectory directory;
    directory.write_file("printer.txt", "earlier\r\n");
    PrinterSetting setting(directory.path() + "/printer.txt");
    DevicePrinter printer;
    EXPECT_TRUE(printer.print("1. e2-e4", false));
    EXPECT_TRUE(printer.print(" e7-e5", true));
    EXPECT_EQ(directory.read_file("printer.txt"), "earlier\r\n1. e2-e4 e7-e5\r\n");
}

TEST(DevicePrinterTest, CommandReceivesTheText) {
    testing::TemporaryDirectory directory;
    PrinterSetting setting("|cat > " + directory.path() + "/piped.txt");
    {
        DevicePrinter printer;
        EXPECT_TRUE(printer.print("1. e2-e4", true));
    }
    EXPECT_EQ(directory.read_file("piped.txt"), "1. e2-e4\r\n");
}

// Whatever the command writes to its error output would land on the game's screen: it is kept
// until the printer is closed at the end, when the terminal is the shell's again.
TEST(DevicePrinterTest, CommandErrorsAreShownOnlyAtTheEnd) {
    testing::TemporaryDirectory directory;
    PrinterSetting setting("|printf 'no paper\\033[2J\\n' >&2; cat > " + directory.path() +
                           "/piped.txt");
    auto printer = std::make_unique<DevicePrinter>();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(printer->print("1. e2-e4", true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    printer.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "torvex: the printer command reported:\nno paper?[2J\n");
    EXPECT_EQ(directory.read_file("piped.txt"), "1. e2-e4\r\n");
}

// A command that cannot run fails the print that starts it; one that dies later is noticed
// without another print, so that the user learns at once that what was sent may be lost.
TEST(DevicePrinterTest, CommandThatEndsIsNoticed) {
    {
        PrinterSetting setting("|torvex-test-no-such-command");
        DevicePrinter printer;
        EXPECT_FALSE(printer.print("1. e2-e4", true));
    }
    PrinterSetting setting("|read line; sleep 0.3");
    DevicePrinter printer;
    EXPECT_TRUE(printer.still_printing());
    EXPECT_TRUE(printer.print("1. e2-e4", true));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool noticed = false;
    while (!noticed && std::chrono::steady_clock::now() < deadline) {
        noticed = !printer.still_printing();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(printer.still_printing());  // nothing runs any more until the next print
}

TEST(DevicePrinterTest, PrinterThatCannotBeOpenedReportsFailure) {
    PrinterSetting setting("/nonexistent-directory/printer");
    DevicePrinter printer;
    EXPECT_FALSE(printer.print("1. e2-e4", true));
}

}  // namespace
}  // namespace torvex
