// Keeps the error stream off the terminal for a while. The libraries under the sound device and
// the voice print their complaints there themselves, and in full screen that stream is the screen.
#pragma once

namespace torvex {

// Takes the two descriptors that muting needs (the null device and a copy of the error stream)
// while they can still be had, before anything else is opened. False when they cannot: the sound
// libraries must not be started then, since nothing could keep their words off the screen.
bool prepare_error_muting();

// Mutes the error stream while it lives; may be nested and used from any thread. Does nothing
// when prepare_error_muting has not succeeded.
class MutedErrorStream {
  public:
    MutedErrorStream();
    ~MutedErrorStream();
    MutedErrorStream(const MutedErrorStream&) = delete;
    MutedErrorStream& operator=(const MutedErrorStream&) = delete;
};

}  // namespace torvex
