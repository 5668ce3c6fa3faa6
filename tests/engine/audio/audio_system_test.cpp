/*
 * Runs the audio system inside real worlds to check backend choice and swapping, listener choice,
 * the shared asset root and playback timing. The playback tests get the system from a World, start
 * sources, advance frames with Step and then read the records the null backend keeps in place of
 * sound. The system owns its backend, so a raw pointer from nullBackend() is good only until the
 * next swap. Where messages matter, a log capture is opened before the action that logs them.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_test_helpers.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::AudioSystem;
using Engine::NullAudioBackend;
using Engine::World;

// Leaves its record behind when the system lets go of it.
class KeptRecordBackend : public NullAudioBackend {
public:
    explicit KeptRecordBackend(std::vector<Engine::AudioPlayRecord>& out) : out_(out) {}
    // The records still exist here because the base class is destroyed after this body runs. The
    // vector behind out_ must outlive the backend, so the test declares it before the world.
    ~KeptRecordBackend() override { out_ = records(); }

private:
    std::vector<Engine::AudioPlayRecord>& out_;
};

TEST(AudioSystem, SwitchingBackendsCarriesPlayingVoicesOnFromTheirTime) {
    std::vector<Engine::AudioPlayRecord> kept;
    World world;
    auto& audio = world.GetOrCreateSystem<AudioSystem>();
    audio.SetBackend(std::make_unique<KeptRecordBackend>(kept));
    NullAudioBackend* first = audio.nullBackend();
    auto* s = world.CreateGameObject("well")->AddComponent<AudioSource>();
    // 10000 frames at 1000 Hz last 10 s, so the voice cannot reach its end within the few steps
    // taken here.
    s->SetClip(AudioClip::Create("drip", 10000, 1, 1000, {}));
    s->SetLoop(true);
    s->Play();
    world.Step(7);
    ASSERT_EQ(first->records().size(), 1u);
    EXPECT_TRUE(first->records()[0].playing());

    auto replacement = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move below, which leaves replacement empty.
    NullAudioBackend* second = replacement.get();
    Engine::LogCapture log;
    audio.SetBackend(std::move(replacement));
    // A record in kept shows that the old backend has already been destroyed, so first dangles
    // from here on and must not be read.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].stopFrame, 7);  // the old backend heard the voice end
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[AudioSystem] audio goes to the Null backend"));
    world.Step(1);
    ASSERT_EQ(second->records().size(), 1u);
    // The first of the seven steps starts the voice at time 0 and the other six advance it by 1/60
    // s each, so the new backend picks it up at 0.1 s, not at the beginning.
    EXPECT_NEAR(second->records()[0].startTime, 6.0 / 60.0, 1e-6);
    EXPECT_EQ(second->records()[0].startFrame, 8);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSystem, LoadersShareTheAssetRoot) {
    Engine::Testing::TempDirectory dir;
    // The file lies in a subfolder and has an extension, while the load below names it by its path
    // under the root without one.
    AudioTest::WriteBytes(dir / "Sounds/Bell.wav", AudioTest::MakeWav());
    Engine::Testing::WriteFile(dir / "Mixer.json", R"({"groups": [{"name": "Effects"}]})");
    World world;
    auto& audio = world.GetOrCreateSystem<AudioSystem>();
    audio.SetAssetRoot(dir.path());
    EXPECT_TRUE(audio.clips().Load("Sounds/Bell")->isPlayable());
    EXPECT_NE(audio.mixers().Load("Mixer")->FindGroup("Effects"), nullptr);
}

TEST(AudioSystem, PositionalSoundWithoutAListenerWarnsOnceAndPlaysFull) {
    World world;
    auto& audio = world.GetOrCreateSystem<AudioSystem>();
    Engine::LogCapture log;
    // Two sources are needed: a warning given per source would be counted twice.
    for (int i = 0; i < 2; ++i) {
        auto* go = world.CreateGameObject("far");
        go->transform().SetPosition({0.0f, 0.0f, 400.0f});
        auto* s = go->AddComponent<AudioSource>();
        // Fully positional, at 400 units from the origin, so distance would matter if there were a
        // listener to measure it from. The volume of 1 expected below shows that none was applied.
        s->SetSpatialBlend(1.0f);
        s->PlayOneShot(AudioClip::Create("thud", 100, 1, 1000, {}));
    }
    world.Step(1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    ASSERT_EQ(audio.nullBackend()->records().size(), 2u);
    EXPECT_EQ(audio.nullBackend()->records()[1].volume, 1.0f);
}

TEST(AudioSystem, TheFirstEnabledListenerIsHeard) {
    World world;
    auto& audio = world.GetOrCreateSystem<AudioSystem>();
    auto* a = world.CreateGameObject("a")->AddComponent<Engine::AudioListener>();
    Engine::LogCapture log;
    // The capture is already open, so the one warning counted is the one for this second listener.
    auto* b = world.CreateGameObject("b")->AddComponent<Engine::AudioListener>();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(audio.listener(), a);
    // A listener can drop out in two ways, and both are tried: a has its component disabled, b has
    // its whole game object deactivated.
    a->SetEnabled(false);
    EXPECT_EQ(audio.listener(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(audio.listener(), nullptr);
}

TEST(AudioSystem, HeadlessWorldsRecordAndWindowedWorldsTryTheDevice) {
    World headless;
    EXPECT_NE(headless.GetOrCreateSystem<AudioSystem>().nullBackend(), nullptr);
    Engine::WorldOptions options;
    options.fixedFrameDelta = false;
    World windowed(options);
    const std::string backend = windowed.GetOrCreateSystem<AudioSystem>().backend().name();
    // Both names are accepted because the machine running the test may have no device to open.
    EXPECT_TRUE(backend == "SDL2_mixer" || backend == "Null") << backend;
}

// Either the device opens (the dummy driver in tests) and sound goes to it, or the world stays
// on the null backend: both are fine, crashing or losing the engine's own timing is not.
TEST(AudioSystem, OpenDeviceUsesSdlMixerWhenItOpensAndKeepsTimingEitherWay) {
    World world;
    auto& audio = world.GetOrCreateSystem<AudioSystem>();
    auto* s = world.CreateGameObject("horn")->AddComponent<AudioSource>();
    std::vector<float> tone(2000);
    // A square wave with a period of 20 samples, which is 400 Hz at 8000 samples per second.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 20 < 10) ? 0.1f : -0.1f;
    s->SetClip(AudioClip::Create("tone", 2000, 1, 8000, tone));  // 0.25 s
    const bool opened = audio.OpenDevice();
    EXPECT_EQ(std::string(audio.backend().name()), opened ? "SDL2_mixer" : "Null");
    EXPECT_EQ(audio.nullBackend() == nullptr, opened);
    s->Play();
    int frames = 0;
    // The limit of 60 frames turns a source that never finishes into a failed count instead of an
    // endless loop.
    while (s->isPlaying() && frames < 60) {
        world.Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 16);  // 15 advances of 1/60 s reach 0.25 s
}

}  // namespace
