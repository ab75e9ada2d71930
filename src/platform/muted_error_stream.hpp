// Keeps the error stream off the terminal for a while. The libraries under the sound device and
// the voice print their complaints there themselves, and in full screen that stream is the screen.
#pragma once

namespace torvex {

class MutedErrorStream {
  public:
    MutedErrorStream();
    ~MutedErrorStream();
    MutedErrorStream(const MutedErrorStream&) = delete;
    MutedErrorStream& operator=(const MutedErrorStream&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace torvex
