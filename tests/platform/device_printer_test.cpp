#include "platform/device_printer.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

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

TEST(DevicePrinterTest, PrinterThatCannotBeOpenedReportsFailure) {
    PrinterSetting setting("/nonexistent-directory/printer");
    DevicePrinter printer;
    EXPECT_FALSE(printer.print("1. e2-e4", true));
}

}  // namespace
}  // namespace torvex
