// Where the speaker's samples are heard: signed 16-bit mono at one rate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace torvex {

class SampleOutput {
  public:
    virtual ~SampleOutput() = default;
    virtual unsigned rate() const = 0;
    // Waits for room and plays the samples after those written before; false when the device
    // has failed for good.
    [[nodiscard]] virtual bool write(std::span<const int16_t> samples) = 0;
    // Waits until everything written has been heard, and readies the device for more.
    virtual void finish() = 0;
    // Drops what has been written and not yet heard.
    virtual void discard() = 0;
};

// The default ALSA playback device at the rate, or nullptr when there is none. ALSA's own messages
// are dropped from then on, and what its plugins print while the device opens is kept off the
// terminal.
std::unique_ptr<SampleOutput> open_sound_device(unsigned rate);

}  // namespace torvex
