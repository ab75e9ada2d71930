// Torvex: chess at a 25 x 80 text screen.
#include "app/command_line.hpp"

int main(int argc, char** argv) {
    return torvex::run_program(argc, argv);
}
