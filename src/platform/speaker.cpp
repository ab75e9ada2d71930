// Square-wave tones through ALSA on a background queue, so that the program never waits for a
// tone to finish; the terminal bell when no sound device opens.
#include "platform/speaker.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace torvex {

void BellFallback::tone() {
    const double now = clock_.seconds_since_midnight();
    // A clock that went backwards (midnight) starts a new run as well.
    const bool new_run =
        !last_tone_time_ || now < *last_tone_time_ || now - *last_tone_time_ > RUN_GAP_SECONDS;
    if (new_run) {
        terminal_.bell();
    }
    last_tone_time_ = now;
}

namespace {

constexpr unsigned SAMPLE_RATE = 44100;
constexpr unsigned LATENCY_MICROSECONDS = 100000;
constexpr double TICKS_PER_SECOND = 18.2;
constexpr int16_t AMPLITUDE = 6000;
constexpr snd_pcm_uframes_t CHUNK_FRAMES = 1024;

// ALSA reports a missing device on stderr, which would scribble over the screen.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

struct ToneRequest {
    int frequency;
    double ticks;
};

}  // namespace

class TonePlayer {
  public:
    static std::unique_ptr<TonePlayer> open() {
        snd_lib_error_set_handler(ignore_alsa_error);
        snd_pcm_t* device = nullptr;
        // Opened non-blocking so that a busy or missing device fails at once.
        if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            return nullptr;
        }
        if (snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               SAMPLE_RATE, 1, LATENCY_MICROSECONDS) < 0 ||
            snd_pcm_nonblock(device, 0) < 0) {
            snd_pcm_close(device);
            return nullptr;
        }
        return std::unique_ptr<TonePlayer>(new TonePlayer(device));
    }

    ~TonePlayer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        worker_.join();
        snd_pcm_drop(device_);
        snd_pcm_close(device_);
    }

    void enqueue(int frequency, double ticks) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({frequency, ticks});
        }
        wake_.notify_one();
    }

  private:
    explicit TonePlayer(snd_pcm_t* device) : device_(device), worker_([this] { run(); }) {}

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            const ToneRequest request = queue_.front();
            queue_.pop_front();
            const bool last_of_run = queue_.empty();
            lock.unlock();
            play(request);
            if (last_of_run) {
                finish_run();
            }
            lock.lock();
        }
    }

    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void play(const ToneRequest& request) {
        const auto total_frames = static_cast<snd_pcm_uframes_t>(std::max(0.0, request.ticks) /
                                                                 TICKS_PER_SECOND * SAMPLE_RATE);
        const double half_period_frames =
            request.frequency > 0 ? SAMPLE_RATE / (2.0 * request.frequency) : 0.0;
        std::vector<int16_t> chunk(CHUNK_FRAMES);
        for (snd_pcm_uframes_t done = 0; done < total_frames && !stopping();) {
            const snd_pcm_uframes_t count = std::min(CHUNK_FRAMES, total_frames - done);
            for (snd_pcm_uframes_t i = 0; i < count; ++i) {
                chunk[i] = square_wave_sample(done + i, half_period_frames);
            }
            const snd_pcm_sframes_t written = snd_pcm_writei(device_, chunk.data(), count);
            if (written < 0) {
                if (snd_pcm_recover(device_, static_cast<int>(written), 1) < 0) {
                    return;
                }
                continue;
            }
            done += static_cast<snd_pcm_uframes_t>(written);
        }
    }

    static int16_t square_wave_sample(snd_pcm_uframes_t frame, double half_period_frames) {
        if (half_period_frames <= 0.0) {
            return 0;  // frequency 0: a pause
        }
        const auto half_periods = static_cast<long>(frame / half_period_frames);
        return half_periods % 2 == 0 ? AMPLITUDE : -AMPLITUDE;
    }

    // Lets the last tone sound to its end, then readies the device for the next run.
    void finish_run() {
        snd_pcm_drain(device_);
        snd_pcm_prepare(device_);
    }

    snd_pcm_t* device_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ToneRequest> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

SoundSpeaker::SoundSpeaker(Terminal& terminal, Clock& clock)
    : terminal_(terminal), fallback_(terminal, clock), player_(TonePlayer::open()) {}

SoundSpeaker::~SoundSpeaker() = default;

void SoundSpeaker::beep() {
    terminal_.bell();
}

void SoundSpeaker::tone(int frequency, double ticks) {
    if (player_) {
        player_->enqueue(frequency, ticks);
    } else {
        fallback_.tone();
    }
}

}  // namespace torvex
