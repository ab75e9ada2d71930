// The default ALSA playback device.
#include "platform/sound_device.hpp"

#include <alsa/asoundlib.h>

#include "platform/muted_error_stream.hpp"

namespace torvex {

namespace {

// Short enough for speech that is stopped to end at once, long enough to ride out a busy machine.
constexpr unsigned LATENCY_MICROSECONDS = 100000;

// ALSA's messages would be written over the screen; a missing or failing device is told otherwise.
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput : public SampleOutput {
  public:
    AlsaOutput(snd_pcm_t* device, unsigned rate) : device_(device), rate_(rate) {}

    ~AlsaOutput() override {
        const MutedErrorStream muted;
        snd_pcm_drop(device_);
        snd_pcm_close(device_);
    }

    unsigned rate() const override { return rate_; }

    [[nodiscard]] bool write(std::span<const int16_t> samples) override {
        while (!samples.empty()) {
            const snd_pcm_sframes_t written =
                snd_pcm_writei(device_, samples.data(), samples.size());
            if (written < 0) {
                if (snd_pcm_recover(device_, static_cast<int>(written), 1) < 0) {
                    return false;
                }
                continue;
            }
            samples = samples.subspan(static_cast<std::size_t>(written));
        }
        return true;
    }

    void finish() override {
        snd_pcm_drain(device_);
        snd_pcm_prepare(device_);
    }

    void discard() override {
        snd_pcm_drop(device_);
        snd_pcm_prepare(device_);
    }

  private:
    snd_pcm_t* device_;
    unsigned rate_;
};

}  // namespace

std::unique_ptr<SampleOutput> open_sound_device(unsigned rate) {
    snd_lib_error_set_handler(drop_alsa_message);
    const MutedErrorStream muted;
    snd_pcm_t* device = nullptr;
    // Opened without blocking so that a busy device fails at once instead of waiting.
    if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return nullptr;
    }
    if (snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                           LATENCY_MICROSECONDS) < 0 ||
        snd_pcm_nonblock(device, 0) < 0) {
        snd_pcm_close(device);
        return nullptr;
    }
    return std::make_unique<AlsaOutput>(device, rate);
}

}  // namespace torvex
