// One queue of sounds, played in turn by one thread: rendered samples go to the device as they
// are, speech is synthesised piece by piece straight into it, and bells are rung and then waited
// out so that the next one is heard apart.
#include "platform/speaker.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

#include "platform/muted_error_stream.hpp"

namespace torvex {

namespace {

constexpr double TICKS_PER_SECOND = 18.2;
// The rate of the device when no voice asks for its own.
constexpr unsigned DEFAULT_RATE = 22050;
// Samples go to the device in pieces of this size, so that the end of the program is not held up
// by a long tone.
constexpr std::size_t PIECE_SAMPLES = 1024;
constexpr const char* NO_DEVICE_NOTICE = " No sound device: speech is off";

}  // namespace

SoundSpeaker::SoundSpeaker(Terminal& terminal, std::unique_ptr<SampleOutput> output,
                           std::unique_ptr<Voice> voice, std::string voice_problem,
                           bool lines_stop_speech)
    : terminal_(terminal),
      output_(std::move(output)),
      voice_(std::move(voice)),
      notice_(std::move(voice_problem)),
      lines_stop_speech_(lines_stop_speech) {
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Nothing can be played without the thread (a system out of threads or memory): the game
        // goes on silent, and speech that was on is told to be off as for a missing device.
        if (voice_) {
            notice_ = NO_DEVICE_NOTICE;
        }
        voice_.reset();
        output_.reset();
    }
}

SoundSpeaker::~SoundSpeaker() {
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

// Callers check output_ first, since the device's rate sets the sample count. A negative duration
// gives no samples.
std::vector<int16_t> SoundSpeaker::square_wave(int frequency, double seconds) const {
    const unsigned rate = output_->rate();
    const auto count = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
    std::vector<int16_t> samples(count, 0);
    if (frequency <= 0) {
        return samples;  // a pause
    }
    // At 22050 samples a second and 880 Hz a half period is about 12.53 samples: samples 0 to 12
    // are high, 13 to 25 low. Dividing each index anew keeps the rounding from adding up.
    const double half_period = rate / (2.0 * frequency);
    for (std::size_t i = 0; i < count; ++i) {
        const auto half_periods = static_cast<long>(static_cast<double>(i) / half_period);
        samples[i] = half_periods % 2 == 0 ? AMPLITUDE : -AMPLITUDE;
    }
    return samples;
}

void SoundSpeaker::beep() {
    if (!output_) {
        add({Sound::Kind::Bell, {}, "", 0});
        return;
    }
    // Tone and gap are queued as one sound, so nothing can come between them.
    std::vector<int16_t> samples = square_wave(BEEP_FREQUENCY, BEEP_SECONDS);
    const std::vector<int16_t> gap = square_wave(0, BEEP_GAP_SECONDS);
    samples.insert(samples.end(), gap.begin(), gap.end());
    add({Sound::Kind::Samples, std::move(samples), "", 0});
}

void SoundSpeaker::tone(int frequency, double ticks) {
    if (!output_) {
        add({Sound::Kind::Bell, {}, "", 0});
        return;
    }
    add({Sound::Kind::Samples, square_wave(frequency, ticks / TICKS_PER_SECOND), "", 0});
}

void SoundSpeaker::speak(std::string_view text) {
    if (!voice_ || !output_) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The round is read under the same lock that queues the text, so a later stop_speaking()
    // covers this speech and an earlier one does not.
    queue_.push_back({Sound::Kind::Speech, {}, std::string(text), speech_round_});
    wake_.notify_one();
}

void SoundSpeaker::stop_speaking() {
    if (!lines_stop_speech_) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Erasing reaches only speech still queued; the new round number stops the one the worker has
    // already taken. Tones and bells stay in the queue.
    ++speech_round_;
    std::erase_if(queue_, [](const Sound& sound) { return sound.kind == Sound::Kind::Speech; });
}

std::string SoundSpeaker::take_notice() {
    return std::exchange(notice_, "");
}

void SoundSpeaker::add(Sound sound) {
    if (!worker_.joinable()) {
        return;  // silent: no thread plays it
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(sound));
    wake_.notify_one();
}

void SoundSpeaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const Sound sound = std::move(queue_.front());
        queue_.pop_front();
        // play() locks the mutex itself, and callers must be able to queue sounds meanwhile.
        lock.unlock();
        play(sound);
        lock.lock();
        // With more sounds waiting, the next follows without draining the device. One added during
        // finish() is not lost, as the wait checks the queue before sleeping.
        if (queue_.empty() && output_ && !stopping_) {
            // The last sound of a run is heard to its end before the device rests.
            lock.unlock();
            output_->finish();
            lock.lock();
        }
    }
}

void SoundSpeaker::play(const Sound& sound) {
    switch (sound.kind) {
        case Sound::Kind::Samples:
            play_samples(sound.samples);
            return;
        case Sound::Kind::Speech:
            say(sound);
            return;
        case Sound::Kind::Bell: {
            terminal_.bell();
            std::unique_lock lock(mutex_);
            // A newly queued sound also wakes this wait, but only stopping_ ends it early, so
            // bells keep their distance.
            wake_.wait_for(lock, std::chrono::duration<double>(BELL_SECONDS),
                           [this] { return stopping_; });
            return;
        }
    }
}

void SoundSpeaker::play_samples(const std::vector<int16_t>& samples) {
    const std::span<const int16_t> all(samples);
    // A beep of 4851 samples goes out as four pieces of 1024 and one of 755, with a look at
    // stopping_ before each.
    for (std::size_t done = 0; done < all.size() && !stopping(); done += PIECE_SAMPLES) {
        if (!output_->write(all.subspan(done, std::min(PIECE_SAMPLES, all.size() - done)))) {
            return;
        }
    }
}

void SoundSpeaker::say(const Sound& sound) {
    // The speech may have been stopped after run() took it from the queue.
    if (!speech_current(sound.speech_round)) {
        return;
    }
    bool stopped = false;
    voice_->say(sound.text, [&](std::span<const int16_t> samples) {
        for (std::size_t done = 0; done < samples.size(); done += PIECE_SAMPLES) {
            if (!speech_current(sound.speech_round)) {
                // Tells a stop from a failed write, which also returns false but leads to no
                // discard.
                stopped = true;
                return false;
            }
            if (!output_->write(
                    samples.subspan(done, std::min(PIECE_SAMPLES, samples.size() - done)))) {
                return false;
            }
        }
        return true;
    });
    if (stopped) {
        output_->discard();  // what the device still holds of it is not heard either
    }
}

bool SoundSpeaker::stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

// Takes the mutex, so the caller must not hold it. Speech queued in round 3 is no longer current
// once a stop has made the round 4.
bool SoundSpeaker::speech_current(unsigned round) {
    std::lock_guard lock(mutex_);
    return !stopping_ && round == speech_round_;
}

namespace {

// The speech library starts a thread of its own as it is initialised and aborts the program when
// it cannot, so the voice is opened only where a thread can be had. Neither sound library is
// started where its messages could not be kept off the screen.
bool thread_can_start() {
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<SoundSpeaker> open_speaker(Terminal& terminal, const SpeechChoice& speech,
                                           bool lines_stop_speech) {
    if (!prepare_error_muting() || !thread_can_start()) {
        return std::make_unique<SoundSpeaker>(terminal, nullptr, nullptr,
                                              speech.on ? NO_DEVICE_NOTICE : "", lines_stop_speech);
    }
    VoiceOpening voice;
    if (speech.on) {
        voice = open_voice(speech);
    }
    const unsigned rate = voice.voice ? voice.voice->rate() : DEFAULT_RATE;
    std::unique_ptr<SampleOutput> output = open_sound_device(rate);
    if (!output && speech.on) {
        voice = {nullptr, NO_DEVICE_NOTICE};
    }
    return std::make_unique<SoundSpeaker>(terminal, std::move(output), std::move(voice.voice),
                                          std::move(voice.problem), lines_stop_speech);
}

}  // namespace torvex
