// Standard input as a stream that never waits long: each look at the descriptor lasts at most
// 100 ms, and a signal that asks the program to end ends the stream, whatever is being read.
#pragma once

#include <array>
#include <streambuf>

namespace torvex {

class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  protected:
    int_type underflow() override;

  private:
    // Large enough that a flood of input is read in few calls.
    static constexpr std::size_t BUFFER_BYTES = 64 * 1024;

    int descriptor_;
    std::array<char, BUFFER_BYTES> buffer_{};
};

}  // namespace torvex
