// Speech through the espeak-ng synthesizer, which hands its samples to a callback instead of
// playing them.
#include "platform/speech.hpp"

#include <espeak-ng/espeak_ng.h>

#include "platform/muted_error_stream.hpp"

namespace torvex {

namespace {

// Pieces of this many milliseconds reach the callback, so a stop takes effect quickly.
constexpr int PIECE_MILLISECONDS = 50;

int take_samples(short* samples, int count, espeak_EVENT* events) {
    const auto& take = *static_cast<const Voice::SampleTaker*>(events->user_data);
    if (samples == nullptr || count <= 0) {
        return 0;  // the end of the text, or an event without sound
    }
    return take(std::span<const int16_t>(samples, static_cast<std::size_t>(count))) ? 0 : 1;
}

// Console texts are code page 437; what is spoken is ASCII, and anything else is a pause.
std::string speakable(std::string_view text) {
    std::string clean(text);
    for (char& c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte >= 0x7F) {
            c = ' ';
        }
    }
    return clean;
}

class EspeakVoice : public Voice {
  public:
    explicit EspeakVoice(unsigned rate) : rate_(rate) {}
    ~EspeakVoice() override { espeak_ng_Terminate(); }

    unsigned rate() const override { return rate_; }

    void say(std::string_view text, const SampleTaker& take) override {
        const std::string clean = speakable(text);
        espeak_ng_Synthesize(clean.c_str(), clean.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                             nullptr, const_cast<SampleTaker*>(&take));
    }

  private:
    unsigned rate_;
};

}  // namespace

VoiceOpening open_voice(const SpeechChoice& choice) {
    // The synthesizer prints its own complaints about missing files.
    const MutedErrorStream muted;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return {nullptr, " No voice data: speech is off"};
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, PIECE_MILLISECONDS, nullptr) !=
        ENS_OK) {
        espeak_ng_Terminate();
        return {nullptr, " No voice data: speech is off"};
    }
    const std::string voice = choice.voice.empty() ? "en" : choice.voice;
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
        espeak_ng_Terminate();
        return {nullptr, " No voice " + voice + ": speech is off"};
    }
    if (choice.words_per_minute > 0) {
        espeak_ng_SetParameter(espeakRATE, choice.words_per_minute, 0);
    }
    espeak_SetSynthCallback(take_samples);
    return {std::make_unique<EspeakVoice>(static_cast<unsigned>(espeak_ng_GetSampleRate())), ""};
}

}  // namespace torvex
