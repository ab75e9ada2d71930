// The speaker of a real run: tones on the sound device, played in turn on a background thread,
// and the terminal bell for beeps and when no sound device can be opened.
#pragma once

#include <memory>
#include <optional>

#include "platform/console.hpp"

namespace torvex {

// Stands in for tones when there is no sound device: one bell per run of tones, so that a sweep
// of many short tones rings once instead of a hundred times.
class BellFallback {
  public:
    // Tones requested within this many seconds of each other form one run.
    static constexpr double RUN_GAP_SECONDS = 1.0;

    BellFallback(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}
    void tone();

  private:
    Terminal& terminal_;
    Clock& clock_;
    std::optional<double> last_tone_time_;
};

class TonePlayer;

class SoundSpeaker : public Speaker {
  public:
    // Opens the default sound device, or falls back to the bell when it cannot.
    SoundSpeaker(Terminal& terminal, Clock& clock);
    ~SoundSpeaker() override;
    SoundSpeaker(const SoundSpeaker&) = delete;
    SoundSpeaker& operator=(const SoundSpeaker&) = delete;

    void beep() override;
    void tone(int frequency, double ticks) override;

  private:
    Terminal& terminal_;
    BellFallback fallback_;
    std::unique_ptr<TonePlayer> player_;
};

}  // namespace torvex
