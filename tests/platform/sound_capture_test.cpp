// The built program heard through ALSA's file plugin: a scratch HOME holds an .asoundrc that sends
// every sample to OUT.raw, which is then read back as tones, silences and speech. No sound card and
// no sound server are needed. The binary's path comes from TORVEX_TEST_BINARY.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

constexpr double RATE = 22050;   // the synthesiser's rate, at which the device is opened
constexpr int AMPLITUDE = 6000;  // every tone is a square wave of this height
constexpr double WINDOW_SECONDS = 0.005;
// Speech has pauses between words and sentences (about 0.2 s at most at the default pace); a
// silence shorter than this stays inside one stretch of it.
constexpr double WORD_PAUSE_SECONDS = 0.5;
constexpr auto TIME_LIMIT = std::chrono::seconds(60);

// A stretch of what was heard. A tone's frequency is taken over its first and its last 20 ms, so
// that a sweep (one stretch of many tones) shows where it starts and ends.
struct Stretch {
    enum class Kind { Silence, Tone, Speech } kind;
    double start;
    double seconds;
    double first_frequency = 0;
    double last_frequency = 0;
};

double frequency_of(const std::vector<int16_t>& samples, std::size_t begin, std::size_t end) {
    int sign_changes = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        sign_changes += (samples[i] > 0) != (samples[i - 1] > 0) ? 1 : 0;
    }
    return sign_changes / 2.0 * RATE / static_cast<double>(end - begin);
}

std::vector<Stretch> stretches_of(const std::vector<int16_t>& samples) {
    const auto window = static_cast<std::size_t>(WINDOW_SECONDS * RATE);
    struct Run {
        Stretch::Kind kind;
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Run> runs;
    for (std::size_t begin = 0; begin < samples.size(); begin += window) {
        const std::size_t end = std::min(samples.size(), begin + window);
        // A window where a tone starts or ends holds the tone and silence.
        bool silent = true;
        bool square = true;
        for (std::size_t i = begin; i < end; ++i) {
            silent = silent && std::abs(samples[i]) < 200;
            square = square && (samples[i] == 0 || std::abs(samples[i]) == AMPLITUDE);
        }
        const Stretch::Kind kind = silent   ? Stretch::Kind::Silence
                                   : square ? Stretch::Kind::Tone
                                            : Stretch::Kind::Speech;
        const bool pause_in_speech = kind == Stretch::Kind::Speech && runs.size() >= 2 &&
                                     runs.back().kind == Stretch::Kind::Silence &&
                                     runs[runs.size() - 2].kind == Stretch::Kind::Speech &&
                                     runs.back().end - runs.back().begin <
                                         static_cast<std::size_t>(WORD_PAUSE_SECONDS * RATE);
        if (pause_in_speech) {
            runs.pop_back();
        }
        if (!runs.empty() && runs.back().kind == kind) {
            runs.back().end = end;
        } else {
            runs.push_back({kind, begin, end});
        }
    }
    std::vector<Stretch> found;
    const auto edge = static_cast<std::size_t>(0.02 * RATE);
    for (Run run : runs) {
        if (run.kind == Stretch::Kind::Tone) {
            // A square wave has no zero inside it: the tone is exactly its non-zero samples.
            while (samples[run.begin] == 0) {
                ++run.begin;
            }
            while (samples[run.end - 1] == 0) {
                --run.end;
            }
        }
        Stretch stretch{run.kind, run.begin / RATE, (run.end - run.begin) / RATE};
        if (run.kind == Stretch::Kind::Tone && run.end - run.begin >= 2 * edge) {
            stretch.first_frequency = frequency_of(samples, run.begin, run.begin + edge);
            stretch.last_frequency = frequency_of(samples, run.end - edge, run.end);
        }
        found.push_back(stretch);
    }
    return found;
}

const std::string FILE_DEVICE =
    "pcm.!default { type file; slave.pcm \"null\"; file \"OUT.raw\"; format \"raw\" }\n";

struct Session {
    std::string output;            // what the program wrote, stderr included
    std::vector<int16_t> samples;  // what it played
};

// Runs `torvex --plain --speak --fen FEN` on the input in a scratch HOME that holds the .asoundrc,
// with the voice data looked for in voice_data unless that is empty.
Session run_session(const std::string& fen, const std::string& input,
                    const std::string& asoundrc = FILE_DEVICE, const std::string& voice_data = "") {
    const char* binary = std::getenv("TORVEX_TEST_BINARY");
    TemporaryDirectory home;
    home.write_file(".asoundrc", asoundrc);
    home.write_file("input.txt", input);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("input.txt", O_RDONLY);
        const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || setenv("HOME", home.path().c_str(), 1) != 0 ||
            (!voice_data.empty() && setenv("ESPEAK_DATA_PATH", voice_data.c_str(), 1) != 0)) {
            _exit(127);
        }
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(binary, binary, "--plain", "--speak", "--fen", fen.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + TIME_LIMIT;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the session did not end";
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Session session{home.read_file("out.txt"), {}};
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << session.output;
    const std::string raw = home.read_file("OUT.raw");
    session.samples.resize(raw.size() / 2);
    for (std::size_t i = 0; i < session.samples.size(); ++i) {
        session.samples[i] = static_cast<int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                                  static_cast<unsigned char>(raw[2 * i + 1]) << 8);
    }
    return session;
}

std::vector<Stretch> sounds_only(const std::vector<Stretch>& heard) {
    std::vector<Stretch> sounds;
    for (const Stretch& stretch : heard) {
        if (stretch.kind != Stretch::Kind::Silence) {
            sounds.push_back(stretch);
        }
    }
    return sounds;
}

class SoundCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("TORVEX_TEST_BINARY") == nullptr) {
            GTEST_SKIP() << "TORVEX_TEST_BINARY is not set (CTest sets it)";
        }
    }
};

// The king that can be taken: " Checkmate!" is said, then three beeps, each a short tone with a
// silence after it that keeps it apart from the next.
TEST_F(SoundCapture, ThreeBeepsAreHeardAsThreeSpacedTones) {
    const std::vector<Stretch> heard =
        stretches_of(run_session("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "CM\nEN\n").samples);
    const std::vector<Stretch> sounds = sounds_only(heard);
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].kind, Stretch::Kind::Speech);
    EXPECT_GT(sounds[0].seconds, 0.3);
    for (std::size_t beep = 1; beep <= 3; ++beep) {
        EXPECT_EQ(sounds[beep].kind, Stretch::Kind::Tone) << beep;
        EXPECT_NEAR(sounds[beep].seconds, 0.06, 0.01) << beep;
        EXPECT_NEAR(sounds[beep].first_frequency, 880, 30) << beep;
        // The silence after a beep is heard even after the last one.
        const double gap = beep < 3
                               ? sounds[beep + 1].start - sounds[beep].start - sounds[beep].seconds
                               : heard.back().seconds;
        EXPECT_GE(gap, 0.15) << beep;
        EXPECT_LE(gap, 0.25) << beep;
    }
}

// The game from a position of one's own is said to start, the computer announces its mate, the
// player makes the one move left, and the computer mates: every reply is its tone and then the move
// in words, the announcement ends with a beep, the player's move is said briefly, and the mate ends
// with the falling sweep.
TEST_F(SoundCapture, EveryReplyIsAToneAndThenSpeechAndTheMateEndsWithTheSweep) {
    const std::vector<Stretch> sounds = sounds_only(
        stretches_of(run_session("7k/8/8/6K1/8/8/8/R7 w - - 0 1", "CM\nh8g8\nEN\n").samples));
    using Kind = Stretch::Kind;
    const struct {
        Kind kind;
        double frequency;      // at the start of a tone
        double end_frequency;  // at its end
        double seconds;        // a tone's length, the least length of speech
    } expected[] = {
        {Kind::Speech, 0, 0, 0.5},              // "A position of your own, white to move"
        {Kind::Tone, 200, 200, 1 / 18.2},       // the reply Kg6
        {Kind::Speech, 0, 0, 1.0},              // "king g5 to g6", "I checkmate in 1 moves"
        {Kind::Tone, 880, 880, 0.06},           // the announcement's beep
        {Kind::Speech, 0, 0, 0.3},              // "h8 g8"
        {Kind::Tone, 200, 200, 1 / 18.2},       // the reply Ra8
        {Kind::Speech, 0, 0, 1.0},              // "rook a1 to a8, checkmate", "Checkmate!"
        {Kind::Tone, 1000, 440, 81.36 / 18.2},  // the sweep: 113 tones of f / 1000 ticks
    };
    ASSERT_EQ(sounds.size(), std::size(expected));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].kind, expected[i].kind) << i;
        if (expected[i].kind == Kind::Tone) {
            EXPECT_NEAR(sounds[i].seconds, expected[i].seconds, 0.01) << i;
            EXPECT_NEAR(sounds[i].first_frequency, expected[i].frequency, 30) << i;
            EXPECT_NEAR(sounds[i].last_frequency, expected[i].end_frequency, 30) << i;
        } else {
            EXPECT_GT(sounds[i].seconds, expected[i].seconds) << i;
        }
    }
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Speech that cannot be had is told once, above the first prompt, and the game goes on: the
// reply is still played, and without voice data its tone is still heard.
TEST_F(SoundCapture, SpeechThatCannotBeHadIsNoticedOnceAndTheGameGoesOn) {
    TemporaryDirectory empty_voice_data;
    const struct {
        const char* asoundrc;
        std::string voice_data;
        const char* notice;
        std::size_t sounds;
    } cases[] = {
        {"pcm.!default { type hw; card 99 }\n", "", " No sound device: speech is off", 0},
        {FILE_DEVICE.c_str(), empty_voice_data.path(), " No voice data: speech is off", 1},
    };
    for (const auto& c : cases) {
        const Session session = run_session("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "e1e2\ne1e2\nEN\n",
                                            c.asoundrc, c.voice_data);
        EXPECT_EQ(occurrences(session.output, c.notice), 1u) << session.output;
        EXPECT_EQ(session.output.find(c.notice),
                  session.output.find(" Your Input:") - std::string(c.notice).size() - 1)
            << session.output;
        EXPECT_EQ(occurrences(session.output, " REPLY MOVE: "), 1u) << session.output;
        const std::vector<Stretch> sounds = sounds_only(stretches_of(session.samples));
        ASSERT_EQ(sounds.size(), c.sounds) << c.notice;
        for (const Stretch& sound : sounds) {
            EXPECT_EQ(sound.kind, Stretch::Kind::Tone) << c.notice;
        }
    }
}

}  // namespace
}  // namespace torvex::testing
