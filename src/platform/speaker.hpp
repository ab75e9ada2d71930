// The speaker of a real run: beeps, tones and speech as samples on one sound device, played in
// turn on a background thread so that the program never waits for a sound to end. Without a
// device, beeps and tones ring the terminal bell, spaced so that each one is heard.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.hpp"
#include "platform/sound_device.hpp"
#include "platform/speech.hpp"

namespace torvex {

class SoundSpeaker : public Speaker {
  public:
    // A beep: a short tone, then the silence that keeps it apart from the next sound.
    static constexpr int BEEP_FREQUENCY = 880;
    static constexpr double BEEP_SECONDS = 0.06;
    static constexpr double BEEP_GAP_SECONDS = 0.16;
    // Bells follow each other at this distance.
    static constexpr double BELL_SECONDS = 0.22;
    static constexpr int16_t AMPLITUDE = 6000;

    // output may be nullptr (the bell stands in) and voice may be nullptr (speech is silent);
    // voice_problem is the notice for a voice that was asked for and could not be had. A line
    // typed while speech talks stops it only when lines_stop_speech is set: lines read from a
    // script were not typed in answer to what is being said.
    SoundSpeaker(Terminal& terminal, std::unique_ptr<SampleOutput> output,
                 std::unique_ptr<Voice> voice, std::string voice_problem, bool lines_stop_speech);
    ~SoundSpeaker() override;
    SoundSpeaker(const SoundSpeaker&) = delete;
    SoundSpeaker& operator=(const SoundSpeaker&) = delete;

    void beep() override;
    void tone(int frequency, double ticks) override;
    bool plays_tones() const override { return output_ != nullptr; }
    void speak(std::string_view text) override;
    void stop_speaking() override;
    std::string take_notice() override;

  private:
    struct Sound {
        enum class Kind { Samples, Bell, Speech } kind;
        std::vector<int16_t> samples;
        std::string text;
        unsigned speech_round = 0;
    };

    void add(Sound sound);
    void run();
    void play(const Sound& sound);
    void play_samples(const std::vector<int16_t>& samples);
    void say(const Sound& sound);
    bool stopping();
    bool speech_current(unsigned round);
    std::vector<int16_t> square_wave(int frequency, double seconds) const;

    Terminal& terminal_;
    std::unique_ptr<SampleOutput> output_;
    std::unique_ptr<Voice> voice_;
    std::string notice_;
    bool lines_stop_speech_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Sound> queue_;
    // Speech of an earlier round has been stopped.
    unsigned speech_round_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

// The speaker for a real run: the default sound device, and the voice when speech is on. No
// device, or a voice that cannot speak, leaves a notice when speech was asked for.
std::unique_ptr<SoundSpeaker> open_speaker(Terminal& terminal, const SpeechChoice& speech,
                                           bool lines_stop_speech);

}  // namespace torvex
