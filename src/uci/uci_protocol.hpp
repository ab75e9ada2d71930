// The Universal Chess Interface: the commands of a graphical interface read line by line from in,
// the answers written to out, the search running beside the input loop.
#pragma once

#include <istream>
#include <ostream>

namespace torvex {

// Runs until "quit", the end of in or an answer that cannot be written; a running search is
// stopped first. Returns exit status 0, or 1 when the search thread cannot start or out failed
// (told on errors).
int run_uci(std::istream& in, std::ostream& out, std::ostream& errors);

}  // namespace torvex
