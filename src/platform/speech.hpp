// Speech synthesis: text becomes samples, which the speaker plays on its own sound device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace torvex {

struct SpeechChoice {
    bool on = false;
    std::string voice;         // empty: the default voice
    int words_per_minute = 0;  // 0: the voice's own pace
};

class Voice {
  public:
    // Receives the samples piece by piece; returns false to stop the speech.
    using SampleTaker = std::function<bool(std::span<const int16_t>)>;

    virtual ~Voice() = default;
    virtual unsigned rate() const = 0;
    virtual void say(std::string_view text, const SampleTaker& take) = 0;
};

struct VoiceOpening {
    std::unique_ptr<Voice> voice;  // nullptr when the voice cannot speak
    std::string problem;           // then what the user is told
};

// The synthesizer with the chosen voice and pace. There is one synthesizer in a process, so one
// voice at a time.
VoiceOpening open_voice(const SpeechChoice& choice);

}  // namespace torvex
