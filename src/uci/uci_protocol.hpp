// The Universal Chess Interface: the commands of a graphical interface read line by line from in,
// the answers written to out, the search running beside the input loop.
#pragma once

#include <istream>
#include <ostream>

namespace torvex {

// Runs until "quit" or the end of in; a running search is stopped first. Returns exit status 0.
int run_uci(std::istream& in, std::ostream& out);

}  // namespace torvex
