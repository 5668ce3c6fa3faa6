#include "engine/audio/sdl_mixer_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/audio/audio_test_helpers.h"

namespace {

using Engine::AudioClip;
using Engine::AudioVoiceStart;
using Engine::SdlMixerAudioBackend;

std::shared_ptr<AudioClip> Tone(const char* name) {
    std::string error;
    auto clip =
        AudioClip::FromFileBytes(name, AudioTest::MakeWav({.frequency = 8000, .frames = 8000}), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// The tests run with SDL_AUDIODRIVER=dummy; on a machine where even that cannot open, there is
// nothing to play on and the backend must say so rather than fail.
TEST(SdlMixerAudioBackend, PlaysUpdatesAndStopsVoicesOnTheDevice) {
    auto backend = SdlMixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_GT(backend->deviceFrequency(), 0);
    EXPECT_EQ(SdlMixerAudioBackend::Open(), nullptr);  // one device per process

    auto clip = Tone("tone");
    AudioVoiceStart start;
    start.clip = clip;
    start.params.gain = 0.5f;
    const auto a = backend->StartVoice(start);
    start.startTime = 0.5;  // starts half-way through
    const auto b = backend->StartVoice(start);
    start.startTime = 2.0;  // past the end: nothing to play
    const auto none = backend->StartVoice(start);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(none, 0u);
    EXPECT_TRUE(backend->IsVoiceSounding(a));
    backend->UpdateVoice(a, {.gain = 0.2f, .pitch = 1.0f, .pan = 0.5f, .loop = false});
    backend->SetVoicePaused(a, true);
    backend->SetVoicePaused(a, false);
    backend->StopVoice(a, 1);
    EXPECT_FALSE(backend->IsVoiceSounding(a));
    EXPECT_EQ(backend->voiceCount(), 1u);
    backend->StopVoice(b, 1);
    backend->StopVoice(b, 1);
    EXPECT_EQ(backend->voiceCount(), 0u);
    clip.reset();
    backend->EndFrame(1);  // frees the decoded chunk of the clip nobody holds
}

TEST(SdlMixerAudioBackend, AClipItCannotDecodeLogsOnceAndStaysSilent) {
    auto backend = SdlMixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no audio device, not even the dummy one";
    // Headers that parse, with no audio behind them.
    std::string error;
    auto clip = AudioClip::FromFileBytes("hollow", AudioTest::MakeOggVorbisHeaders(1, 8000, 800), error);
    ASSERT_TRUE(clip) << error;
    AudioVoiceStart start;
    start.clip = clip;
    Engine::LogCapture log;
    EXPECT_EQ(backend->StartVoice(start), 0u);
    EXPECT_EQ(backend->StartVoice(start), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[SdlMixerAudioBackend] cannot decode clip 'hollow'"));
}

}  // namespace
