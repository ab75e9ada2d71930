/*
 * Checks how SoundSpeaker turns queued tones, beeps and texts into samples or bells, using a fake
 * device, voice and terminal. The voice hands pieces to the speaker, which writes them and its own
 * square waves to the output, and stretches() sorts the recorded samples back into silence, tone
 * and speech. The speaker works while the test goes on, so the output and the terminal guard their
 * records with a mutex. Tests that need a fixed order close the gate, queue sounds, open it and
 * wait for a rest before reading.
 */
#include "platform/speaker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace torvex {
namespace {

using namespace std::chrono_literals;
constexpr unsigned RATE = 8000;
constexpr int16_t SPEECH_LEVEL = 1000;  // a voice's samples, unlike any tone's
constexpr auto PATIENCE = 10s;

// Keeps every sample it is given. With the gate closed, a write waits until it is opened, as a
// device with a full buffer makes its writer wait.
class RecordingOutput : public SampleOutput {
  public:
    unsigned rate() const override { return RATE; }

    // The write is counted and announced before it waits, so wait_for_writes() can see one held at
    // the gate, while its samples are recorded only once the gate opens. This wait has no time
    // limit: a test that closes the gate has to open it again.
    bool write(std::span<const int16_t> samples) override {
        std::unique_lock lock(mutex_);
        ++writes_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return gate_open_; });
        samples_.insert(samples_.end(), samples.begin(), samples.end());
        return true;
    }
    void finish() override {
        std::lock_guard lock(mutex_);
        ++rests_;
        changed_.notify_all();
    }
    // Only counted: samples already recorded stay, so a piece written before the discard still
    // shows in what was heard.
    void discard() override {
        std::lock_guard lock(mutex_);
        ++discards_;
    }

    void set_gate(bool open) {
        std::lock_guard lock(mutex_);
        gate_open_ = open;
        changed_.notify_all();
    }
    // Waits until the speaker has gone quiet so many times, and returns what was heard.
    std::vector<int16_t> heard_after_rests(int rests) {
        // Rests count from the construction of the output, not from this call. If too few come in
        // time, the test fails but still gets the samples so far.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, PATIENCE, [&] { return rests_ >= rests; });
        EXPECT_GE(rests_, rests) << "the speaker never went quiet";
        return samples_;
    }
    void wait_for_writes(int writes) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, PATIENCE, [&] { return writes_ >= writes; });
    }
    int discards() {
        std::lock_guard lock(mutex_);
        return discards_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int16_t> samples_;
    bool gate_open_ = true;
    int writes_ = 0;
    int rests_ = 0;
    int discards_ = 0;
};

// Says every text as the given number of pieces of 100 samples at SPEECH_LEVEL.
class CountingVoice : public Voice {
  public:
    explicit CountingVoice(int pieces, std::vector<std::string>& said)
        : pieces_(pieces), said_(said) {}
    unsigned rate() const override { return RATE; }
    void say(std::string_view text, const SampleTaker& take) override {
        // Noted before the first piece, so a text that is cut short counts as said too.
        said_.emplace_back(text);
        const std::vector<int16_t> piece(100, SPEECH_LEVEL);
        for (int i = 0; i < pieces_ && take(piece); ++i) {
        }
    }

  private:
    int pieces_;
    // The test's own list, which has to outlive the voice. It has no lock, so tests read it only
    // after heard_after_rests().
    std::vector<std::string>& said_;
};

// Notes when each bell rang.
class BellTerminal : public Terminal {
  public:
    void text_printed(const Screen&, std::string_view, bool) override {}
    void cursor_moved(const Screen&, bool) override {}
    void screen_cleared(const Screen&) override {}
    void cells_blanked(const Screen&) override {}
    std::optional<std::string> read_line(const Screen&) override { return std::nullopt; }
    std::string poll_key() override { return ""; }
    void wait_for_key(double) override {}
    void bell() override {
        std::lock_guard lock(mutex_);
        rung_.push_back(std::chrono::steady_clock::now());
        changed_.notify_all();
    }
    std::vector<std::chrono::steady_clock::time_point> rung(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, PATIENCE, [&] { return rung_.size() >= count; });
        return rung_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::chrono::steady_clock::time_point> rung_;
};

// A stretch of the heard samples: silence, a square wave (with its frequency) or speech.
struct Stretch {
    enum class Kind { Silence, Tone, Speech } kind;
    std::size_t length;
    int frequency;
};

// A tone's frequency comes from its half periods, one more than its sign changes. At 200 Hz a half
// period is 20 samples, so 439 samples hold 22 of them, the last cut short: 21 changes, and 22 / 2
// * 8000 / 439 rounds to 200. A zero inside a tone would split it.
std::vector<Stretch> stretches(const std::vector<int16_t>& samples) {
    const auto kind_of = [](int16_t sample) {
        if (sample == 0) {
            return Stretch::Kind::Silence;
        }
        return sample == SPEECH_LEVEL ? Stretch::Kind::Speech : Stretch::Kind::Tone;
    };
    std::vector<Stretch> found;
    std::size_t sign_changes = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Stretch::Kind kind = kind_of(samples[i]);
        // A new stretch starts with length 0 and has its first sample counted below. The other
        // branch is reached only after a sample of the same kind, so samples[i - 1] exists.
        if (found.empty() || found.back().kind != kind) {
            sign_changes = 0;
            found.push_back({kind, 0, 0});
        } else if ((samples[i] > 0) != (samples[i - 1] > 0)) {
            ++sign_changes;
        }
        Stretch& stretch = found.back();
        ++stretch.length;
        if (kind == Stretch::Kind::Tone) {
            // Two sign changes to a period.
            stretch.frequency = static_cast<int>(
                std::lround((sign_changes + 1) / 2.0 * RATE / static_cast<double>(stretch.length)));
        }
    }
    return found;
}

// Cuts off the fraction: 1 / 18.2 s is 439.56 samples and gives 439.
std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(seconds * RATE);
}

TEST(SoundSpeaker, BeepsTonesAndSpeechAreHeardInTurnAndBeepsApart) {
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& device = *output;
    std::vector<std::string> said;
    BellTerminal terminal;
    SoundSpeaker speaker(terminal, std::move(output), std::make_unique<CountingVoice>(3, said), "",
                         true);
    device.set_gate(false);  // everything is queued before the first sound is heard
    speaker.tone(200, 1.0);
    speaker.speak("knight g1 to f3");
    for (int i = 0; i < 3; ++i) {
        speaker.beep();
    }
    speaker.tone(440, 0.5);
    device.set_gate(true);
    // One rest is enough because the gate held the first tone back during the queueing; with an
    // open gate the speaker might go quiet between two calls.
    const std::vector<Stretch> heard = stretches(device.heard_after_rests(1));

    // A beep: 880 Hz for 60 ms, then 160 ms of silence.
    const std::size_t beep = samples_for(0.060);
    const std::size_t gap = samples_for(0.160);
    constexpr int BEEP_HZ = 880;
    using Kind = Stretch::Kind;
    // One tone, one text, three beeps with a silence each, and the last tone. The loop below
    // indexes expected by this count, so a mismatch has to end the test here.
    ASSERT_EQ(heard.size(), 9u);
    const struct {
        Kind kind;
        std::size_t length;
        int frequency;
    } expected[] = {
        {Kind::Tone, samples_for(1 / 18.2), 200},
        {Kind::Speech, 300, 0},
        {Kind::Tone, beep, BEEP_HZ},
        {Kind::Silence, gap, 0},
        {Kind::Tone, beep, BEEP_HZ},
        {Kind::Silence, gap, 0},
        {Kind::Tone, beep, BEEP_HZ},
        // The last beep's silence runs on into the tone's first half period, which is positive.
        {Kind::Silence, gap, 0},
        {Kind::Tone, samples_for(0.5 / 18.2), 440},
    };
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].kind, expected[i].kind) << i;
        EXPECT_EQ(heard[i].length, expected[i].length) << i;
        // A twentieth either way, 44 Hz for a beep; for silence and speech it is 0, so their
        // frequency has to be exactly 0.
        EXPECT_NEAR(heard[i].frequency, expected[i].frequency, expected[i].frequency / 20) << i;
    }
    EXPECT_EQ(said, std::vector<std::string>{"knight g1 to f3"});
    EXPECT_TRUE(speaker.plays_tones());
}

// With lines_stop_speech the text being said ends after its first piece and the waiting one never
// reaches the voice. Without it stop_speaking() changes nothing and both texts are heard in full,
// 2 * 50 * 100 samples. The tone behind them plays either way.
TEST(SoundSpeaker, TypedLineSilencesSpeechButNotTheTonesAfterIt) {
    for (const bool lines_stop_speech : {true, false}) {
        auto output = std::make_unique<RecordingOutput>();
        RecordingOutput& device = *output;
        std::vector<std::string> said;
        BellTerminal terminal;
        SoundSpeaker speaker(terminal, std::move(output), std::make_unique<CountingVoice>(50, said),
                             "", lines_stop_speech);
        device.set_gate(false);
        speaker.speak("talking");
        speaker.speak("waiting");
        speaker.tone(300, 1.0);
        device.wait_for_writes(1);  // the first piece of "talking" is at the device
        // Comes while the first piece is held at the gate, so the outcome does not hang on timing:
        // "talking" has begun and "waiting" has not.
        speaker.stop_speaking();
        device.set_gate(true);
        const std::vector<Stretch> heard = stretches(device.heard_after_rests(1));

        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().kind, Stretch::Kind::Tone) << lines_stop_speech;
        std::size_t speech = 0;
        for (const Stretch& stretch : heard) {
            speech += stretch.kind == Stretch::Kind::Speech ? stretch.length : 0;
        }
        if (lines_stop_speech) {
            EXPECT_EQ(said, std::vector<std::string>{"talking"});
            EXPECT_EQ(speech, 100u);  // the piece already written, then nothing more
            EXPECT_EQ(device.discards(), 1);
        } else {
            EXPECT_EQ(said, (std::vector<std::string>{"talking", "waiting"}));
            EXPECT_EQ(speech, 2 * 50 * 100u);
            EXPECT_EQ(device.discards(), 0);
        }
    }
}

TEST(SoundSpeaker, WithoutADeviceEveryBeepAndToneIsABellOfItsOwn) {
    BellTerminal terminal;
    std::vector<std::string> said;
    SoundSpeaker speaker(terminal, nullptr, nullptr, "", true);
    EXPECT_FALSE(speaker.plays_tones());
    speaker.tone(200, 1.0);
    speaker.speak("silent");
    for (int i = 0; i < 3; ++i) {
        speaker.beep();
    }
    // One bell for the tone and one for each beep; the text rings none.
    const auto rung = terminal.rung(4);
    ASSERT_EQ(rung.size(), 4u);
    // At least 220 ms apart, so that a terminal's bells are heard as so many.
    const auto apart = std::chrono::milliseconds(220);
    for (std::size_t i = 1; i < rung.size(); ++i) {
        // Only a lower bound, since a busy machine can stretch a gap.
        EXPECT_GE(rung[i] - rung[i - 1], apart) << i;
    }
}

TEST(SoundSpeaker, NoticeIsGivenOnce) {
    BellTerminal terminal;
    SoundSpeaker speaker(terminal, nullptr, nullptr, " No sound device: speech is off", true);
    EXPECT_EQ(speaker.take_notice(), " No sound device: speech is off");
    EXPECT_EQ(speaker.take_notice(), "");
}

}  // namespace
}  // namespace torvex
