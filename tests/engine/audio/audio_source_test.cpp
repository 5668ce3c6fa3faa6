/*
 * Plays sources in a stepped world and reads what the null backend recorded: which voices started,
 * at what volume and pan, and in which frame they stopped. Sources take requests such as Play, and
 * the audio system carries them out as the world steps, so most checks follow a Step. A step is
 * 1/60 s, and a voice starts at time 0 in its first frame, so after n steps it has advanced n - 1
 * times. The later tests build sources from template JSON and check that their fields survive
 * writing and reading.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/audio/audio_test_helpers.h"

namespace {

using Engine::AudioClip;
using Engine::AudioRolloffMode;
using Engine::AudioSource;
using Engine::NullAudioBackend;
using Engine::Vector3;
using Engine::World;

// A silent clip of the given length at 1 kHz, so one sample is one millisecond.
std::shared_ptr<AudioClip> Clip(const char* name, int milliseconds) {
    // No samples are passed; the clip still gets its full length and is filled with silence.
    return AudioClip::Create(name, milliseconds, 1, 1000, {});
}

// A world with its audio system and the backend's record at hand. The order of the members
// matters: audio is taken from world and record from audio, so they must be initialised in that
// order. Both are references into the world and live as long as it does.
struct Rig {
    World world;
    Engine::AudioSystem& audio = world.GetOrCreateSystem<Engine::AudioSystem>();
    NullAudioBackend& record = *audio.nullBackend();

    // Returns a source on a new object. The world owns both, so the pointer is good until the
    // object is destroyed or the rig goes away.
    AudioSource* Source(const char* name, Vector3 at = {}) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<AudioSource>();
    }
};

TEST(AudioRolloff, LinearAndLogarithmicTables) {
    struct Case {
        AudioRolloffMode mode;
        float distance, min, max, gain;
    };
    // Linear gain falls from 1 at min to 0 at max: at 3.5 it is (11 - 3.5) / (11 - 1) = 0.75. When
    // min equals max there is no slope to divide by, and the gain steps from 1 to 0 at that
    // distance. Logarithmic gain is min / distance, so 4 gives 0.25, and past max it stays at 1 /
    // 500 = 0.002.
    const Case cases[] = {
        {AudioRolloffMode::Linear, 0.0f, 1.0f, 11.0f, 1.0f},
        {AudioRolloffMode::Linear, 1.0f, 1.0f, 11.0f, 1.0f},
        {AudioRolloffMode::Linear, 3.5f, 1.0f, 11.0f, 0.75f},
        {AudioRolloffMode::Linear, 6.0f, 1.0f, 11.0f, 0.5f},
        {AudioRolloffMode::Linear, 11.0f, 1.0f, 11.0f, 0.0f},
        {AudioRolloffMode::Linear, 50.0f, 1.0f, 11.0f, 0.0f},
        {AudioRolloffMode::Linear, 2.0f, 5.0f, 5.0f, 1.0f},
        {AudioRolloffMode::Linear, 6.0f, 5.0f, 5.0f, 0.0f},
        {AudioRolloffMode::Logarithmic, 0.5f, 1.0f, 500.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 4.0f, 1.0f, 500.0f, 0.25f},
        {AudioRolloffMode::Logarithmic, 1000.0f, 1.0f, 500.0f, 0.002f},  // held from maxDistance on
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSource::RolloffGain(c.mode, c.distance, c.min, c.max), c.gain, 1e-6f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST(AudioRolloff, SpatialBlendMixesFlatAndPositional) {
    // The gain is 1 - blend + blend * positional. With a positional gain of 0.5, a blend of 0.25
    // gives 0.75 + 0.125 = 0.875.
    const std::pair<float, float> blendToGain[] = {
        {0.0f, 1.0f}, {0.25f, 0.875f}, {0.5f, 0.75f}, {1.0f, 0.5f}};
    for (auto [blend, gain] : blendToGain)
        EXPECT_FLOAT_EQ(AudioSource::SpatialGain(blend, 0.5f), gain) << blend;

    // The same through a source and listener: linear roll-off 1..11, the source 6 units away.
    for (auto [blend, gain] : blendToGain) {
        // A new world for each row keeps record 0 the voice of that row.
        Rig rig;
        rig.world.CreateGameObject("ears")->AddComponent<Engine::AudioListener>();
        AudioSource* s = rig.Source("voice", {6.0f, 0.0f, 0.0f});
        s->SetRolloffMode(AudioRolloffMode::Linear);
        s->SetMinDistance(1.0f);
        s->SetMaxDistance(11.0f);
        s->SetSpatialBlend(blend);
        s->SetVolume(0.8f);
        s->SetClip(Clip("hum", 1000));
        s->Play();
        rig.world.Step(1);
        ASSERT_EQ(rig.record.records().size(), 1u);
        // At 6 units the roll-off is (11 - 6) / 10 = 0.5, the positional gain used in the table,
        // so a blend of 0.25 gives 0.8 * 0.875 = 0.7.
        EXPECT_NEAR(rig.record.records()[0].volume, 0.8f * gain, 1e-6f) << blend;
        // The listener faces +z, so a source on +x is heard on the right as far as it is positional.
        EXPECT_NEAR(rig.record.records()[0].pan, blend, 1e-6f);
    }
}

TEST(AudioSourcePlayback, ALoopingClipWrapsAndAOneShotEndsAtItsLength) {
    Rig rig;
    AudioSource* s = rig.Source("castle");
    s->SetLoop(true);
    s->SetClip(Clip("wind", 100));
    s->Play();
    s->PlayOneShot(Clip("arrow", 175), 0.5f);
    EXPECT_TRUE(s->isPlaying());

    rig.world.Step(1);  // frame 1: both start, time 0
    // The looping clip and the one-shot are separate voices with a record each, in the order they
    // were requested.
    ASSERT_EQ(rig.record.records().size(), 2u);
    const Engine::AudioPlayRecord& wind = rig.record.records()[0];
    const Engine::AudioPlayRecord& arrow = rig.record.records()[1];
    EXPECT_EQ(wind.clipName, "wind");
    EXPECT_TRUE(wind.loop);
    EXPECT_FALSE(wind.oneShot);
    EXPECT_EQ(wind.startFrame, 1);
    EXPECT_EQ(wind.sourceId, s->GetInstanceID());
    EXPECT_EQ(wind.sourceName, "castle");
    EXPECT_EQ(arrow.clipName, "arrow");
    EXPECT_TRUE(arrow.oneShot);
    EXPECT_FALSE(arrow.loop);
    EXPECT_FLOAT_EQ(arrow.volume, 0.5f);
    EXPECT_EQ(s->time(), 0.0f);

    rig.world.Step(3);  // frame 4: 3/60 s in
    // Four steps mean three advances: 3 / 60 = 0.05 s. The source's time follows the main clip,
    // not the one-shot.
    EXPECT_NEAR(s->time(), 0.05f, 1e-6f);
    rig.world.Step(4);  // frame 8: 7/60 s wraps past 0.1
    // 7 / 60 is about 0.1167 s; less one round of the 0.1 s loop that leaves about 0.0167 s.
    EXPECT_NEAR(s->time(), 7.0f / 60.0f - 0.1f, 1e-6f);
    EXPECT_TRUE(rig.record.records()[1].playing());
    rig.world.Step(3);  // frame 11: 10/60 s < 0.175
    EXPECT_TRUE(rig.record.records()[1].playing());
    rig.world.Step(1);  // frame 12: 11/60 s >= 0.175
    // The arrow ends in the first frame whose time reaches its length: 10/60 = 0.167 s is short of
    // 0.175, 11/60 = 0.183 s is past it.
    EXPECT_EQ(rig.record.records()[1].stopFrame, 12);
    EXPECT_TRUE(rig.record.records()[0].playing());
    EXPECT_TRUE(s->isPlaying());

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // Stop takes effect in the current frame, without waiting for another step, and resets the
    // time to 0.
    EXPECT_EQ(rig.record.records()[0].stopFrame, 12);
    rig.world.Step(5);
    // Further steps must not start the stopped loop again.
    EXPECT_EQ(rig.record.records().size(), 2u);
}

TEST(AudioSourcePlayback, ANonLoopingClipStopsAtItsLength) {
    Rig rig;
    AudioSource* s = rig.Source("gate");
    s->SetClip(Clip("creak", 175));
    s->Play();
    int frames = 0;
    // The cap of 100 frames turns a clip that does not end into a failed check rather than an
    // endless loop.
    while (s->isPlaying() && frames < 100) {
        rig.world.Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // starts in frame 1, reaches 0.175 s after 11 more frames
    EXPECT_EQ(rig.record.records().at(0).stopFrame, 12);
    EXPECT_EQ(s->time(), 0.0f);
}

TEST(AudioSourcePlayback, TimeRunsOnUnscaledTimeTimesPitch) {
    Rig rig;
    rig.world.time().SetTimeScale(0.0f);  // a paused game still plays its sound
    AudioSource* s = rig.Source("drum");
    s->SetClip(Clip("beat", 10000));
    s->SetPitch(2.0f);
    s->Play();
    rig.world.Step(7);
    // Seven steps give six advances, 0.1 s of real time, doubled by the pitch to 0.2 s of clip. At
    // 1 kHz that is sample 200.
    EXPECT_NEAR(s->time(), 6.0f / 60.0f * 2.0f, 1e-5f);
    EXPECT_EQ(s->timeSamples(), 200);
}

TEST(AudioSourcePlayback, PauseListenerPauseAndSeeking) {
    Rig rig;
    AudioSource* s = rig.Source("choir");
    // A second source that ignores the listener's pause, to show below that it keeps running while
    // the first is held.
    AudioSource* ui = rig.Source("menu");
    ui->SetIgnoreListenerPause(true);
    s->SetClip(Clip("song", 10000));
    ui->SetClip(Clip("click", 10000));
    s->Play();
    ui->Play();
    rig.world.Step(4);  // 3 advances
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    rig.world.Step(5);
    // The five paused steps add nothing, so the time is still that of the first three advances.
    EXPECT_NEAR(s->time(), 0.05f, 1e-6f);
    EXPECT_TRUE(rig.record.records()[0].paused);
    s->UnPause();
    rig.world.Step(3);
    // The three steps after UnPause all count: 6 / 60 = 0.1 s in total.
    EXPECT_NEAR(s->time(), 0.1f, 1e-6f);
    EXPECT_FALSE(rig.record.records()[0].paused);

    Engine::AudioListener::SetPause(rig.world, true);
    rig.world.Step(6);
    EXPECT_TRUE(s->isPlaying());  // held by the listener, not paused itself
    EXPECT_NEAR(s->time(), 0.1f, 1e-6f);
    // The menu source ran through all 18 steps so far, 4 + 5 + 3 + 6, which makes 17 advances.
    EXPECT_NEAR(ui->time(), 17.0f / 60.0f, 1e-5f);
    Engine::AudioListener::SetPause(rig.world, false);

    // Seeking restarts the voice there; a time set while stopped is where Play starts.
    s->SetTime(4.0f);
    // Taken before the next step moves the frame count on, because the old voice ends in the frame
    // in which the time was set.
    const int64_t seekFrame = rig.world.time().frameCount();
    rig.world.Step(1);
    // Records 0 and 1 are the first voices of the two sources; the restarted voice is added as a
    // third.
    ASSERT_EQ(rig.record.records().size(), 3u);
    EXPECT_EQ(rig.record.records()[0].stopFrame, seekFrame);
    EXPECT_DOUBLE_EQ(rig.record.records()[2].startTime, 4.0);
    s->Stop();
    s->SetTime(2.5f);
    EXPECT_EQ(s->time(), 2.5f);
    // The stopped source has kept 2.5 as its start position, and the voice recorded next begins
    // there.
    s->Play();
    rig.world.Step(1);
    EXPECT_DOUBLE_EQ(rig.record.records().back().startTime, 2.5);
}

TEST(AudioSourcePlayback, EffectiveVolumeThroughMixerListenerAndMute) {
    Rig rig;
    auto mixer = Engine::AudioMixer::Create("Main");
    auto sfx = mixer->AddGroup("Effects");
    mixer->ExposeVolume("sfxVol", *sfx);
    AudioSource* s = rig.Source("bow");
    s->SetOutputAudioMixerGroup(sfx);
    s->SetVolume(0.8f);
    s->SetClip(Clip("twang", 10000));
    s->Play();
    rig.world.Step(1);
    // Held by reference, so later reads show the volume the running voice has after each step.
    const auto& r = rig.record.records()[0];
    EXPECT_FLOAT_EQ(r.startVolume, 0.8f);

    mixer->SetFloat("sfxVol", -6.0206f);
    rig.world.Step(1);
    // The volume is the product of source, mixer group and listener: 0.8 * 0.5 = 0.4 here, and 0.2
    // once the listener is at 0.5 too.
    EXPECT_NEAR(r.volume, 0.4f, 1e-5f);
    Engine::AudioListener::SetVolume(rig.world, 0.5f);
    rig.world.Step(1);
    EXPECT_NEAR(r.volume, 0.2f, 1e-5f);
    mixer->SetFloat("sfxVol", -80.0f);
    rig.world.Step(1);
    EXPECT_EQ(r.volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // silence, not a stop
    mixer->ClearFloat("sfxVol");
    s->SetMute(true);
    rig.world.Step(1);
    EXPECT_EQ(r.volume, 0.0f);
    s->SetMute(false);
    rig.world.Step(1);
    // The group is back at 0 dB after ClearFloat, so this 0.4 is 0.8 times the listener's 0.5, not
    // the mixer's half as before.
    EXPECT_NEAR(r.volume, 0.4f, 1e-5f);
}

TEST(AudioSourcePlayback, AFailedClipPlaysNothingAndLogsOnlyWhenLoaded) {
    Rig rig;
    Engine::LogCapture log;
    // This load logs the one error expected in the test. Playing the failed clip adds neither an
    // error nor a warning, and the second Load below hands back the remembered failure.
    auto broken = rig.audio.clips().Load("Sounds/Missing");
    AudioSource* s = rig.Source("horn");
    s->SetClip(broken);
    s->Play();
    s->PlayOneShot(broken);
    s->PlayOneShot(rig.audio.clips().Load("Sounds/Missing"));
    EXPECT_FALSE(s->isPlaying());
    rig.world.Step(3);
    EXPECT_TRUE(rig.record.records().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(AudioSourcePlayback, EnablingPlaysOnAwakeAndDisablingStops) {
    Rig rig;
    // The object starts inactive so that the clip and loop flag are in place before enabling
    // triggers play on awake.
    Engine::GameObjectOptions inactive;
    inactive.active = false;
    auto* go = rig.world.CreateGameObject("torch", std::move(inactive));
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("crackle", 1000));
    s->SetLoop(true);
    {
        Engine::LogCapture log;
        s->Play();  // the object is inactive
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 "[AudioSource] Can not play a disabled audio source ('torch')"));
    }
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    rig.world.Step(2);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    ASSERT_EQ(rig.record.records().size(), 1u);
    // Two steps have run, and deactivating stops the voice in frame 2 without another step.
    EXPECT_EQ(rig.record.records()[0].stopFrame, 2);
    // Without this, activating the object again would start the clip once more.
    s->SetPlayOnAwake(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourcePlayback, ChangingTheClipStopsTheMainVoiceOnly) {
    Rig rig;
    AudioSource* s = rig.Source("bell");
    s->SetClip(Clip("ding", 5000));
    s->Play();
    s->PlayOneShot(Clip("dong", 5000));
    rig.world.Step(1);
    // A new clip stops the main voice but does not start by itself.
    s->SetClip(Clip("other", 5000));
    EXPECT_EQ(rig.record.records()[0].stopFrame, 1);
    EXPECT_TRUE(rig.record.records()[1].playing());
    // True because of the one-shot, which still runs and counts as playing.
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSourcePlayback, DestroyingAPlayingSourceStopsItsVoices) {
    Rig rig;
    AudioSource* s = rig.Source("cart");
    s->SetClip(Clip("rumble", 5000));
    s->SetLoop(true);
    s->Play();
    rig.world.Step(1);
    // Destruction is carried out during the next step, so the voice stops in frame 2, and the
    // source has left the system's list by then.
    Engine::Destroy(&s->gameObject());
    rig.world.Step(1);
    EXPECT_EQ(rig.record.records()[0].stopFrame, 2);
    EXPECT_TRUE(rig.audio.sources().empty());
}

// --- as scene and template data describe it

constexpr const char* kMixer = R"({"groups": [{"name": "Effects", "volume": -6.0206}],
                                  "exposedParameters": [{"name": "sfxVol", "group": "Effects"}]})";

// A listener and a source on one object, so their distance is 0 and the full spatial blend does
// not lower the volume. The pitch lies outside the accepted range on purpose, and the mixer group
// is named by its mixer asset and its name within it.
constexpr const char* kHorn = R"({
  "name": "Horn",
  "components": [
    {"type": "AudioListener"},
    {"type": "AudioSource", "fields": {
      "clip": "Sounds/Horn", "outputAudioMixerGroup": {"mixer": "Audio/Main", "group": "Effects"},
      "loop": true, "volume": 0.5, "pitch": 9, "spatialBlend": 1, "rolloffMode": "Linear",
      "minDistance": 2, "maxDistance": 30}}
  ]
})";

// Writes a small asset directory and points the world's asset store at it. Components are
// registered and the root is set in the constructor, before a test instantiates the template that
// depends on both.
class AudioSourceData : public testing::Test {
protected:
    AudioSourceData() {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        dir.Write("Audio/Main.json", kMixer);
        dir.Write("Templates/Horn.json", kHorn);
        AudioTest::WriteBytes(dir.path() / "Sounds/Horn.wav",
                              AudioTest::MakeWav({.frequency = 8000, .frames = 4000}));
    }
    // Declared before the world, so the world is destroyed first and the files outlast it.
    TestSupport::TempAssetDir dir;
    Engine::World world;
};

TEST_F(AudioSourceData, ATemplateNamesItsClipAndMixerGroupAndPlaysOnAwake) {
    Engine::LogCapture log;
    auto* horn = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Horn");
    ASSERT_NE(horn, nullptr);
    auto* source = horn->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Checked right after instantiation: a clip, mixer or field that could not be resolved would
    // show up here as a warning or error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Sounds/Horn");
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.5f);
    ASSERT_TRUE(source->outputAudioMixerGroup());
    EXPECT_EQ(source->outputAudioMixerGroup()->path(), "Master/Effects");
    EXPECT_EQ(source->rolloffMode(), Engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source->pitch(), 3.0f);  // clamped on the way in
    EXPECT_TRUE(source->isPlaying());
    world.Step(1);
    const auto* record = world.GetOrCreateSystem<Engine::AudioSystem>().nullBackend();
    ASSERT_EQ(record->records().size(), 1u);
    EXPECT_NEAR(record->records()[0].volume, 0.25f, 1e-5f);  // 0.5 through a -6 dB group, at the listener
    EXPECT_TRUE(record->records()[0].loop);
}

TEST_F(AudioSourceData, FieldsWriteReadAndWriteBackTheSame) {
    auto* horn = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Horn");
    ASSERT_NE(horn, nullptr);
    // Visit serves both directions: with a writer it stores the fields, with a reader it fills
    // them in.
    Engine::JsonWriter first;
    horn->GetComponent<AudioSource>()->Visit(first);

    Engine::GameObjectOptions held;
    held.deferLifecycle = true;
    auto* copy = world.CreateGameObject("Copy", std::move(held))->AddComponent<AudioSource>();
    Engine::JsonReader reader(first.document());
    copy->Visit(reader);
    Engine::JsonWriter second;
    copy->Visit(second);
    // Equal text after write, read and write shows that what Visit stores also comes back. The
    // clip pointers are compared as well, because equal names alone would not prove that one
    // loaded clip is shared.
    EXPECT_EQ(first.Dump(), second.Dump());
    EXPECT_EQ(copy->clip(), horn->GetComponent<AudioSource>()->clip()) << "the loader shares the clip";
}

TEST_F(AudioSourceData, AnUnknownMixerGroupIsLoggedAndTheSoundGoesStraightOut) {
    const Engine::Json fields = Engine::Json::parse(
        R"({"clip": "Sounds/Horn", "outputAudioMixerGroup": {"mixer": "Audio/Main", "group": "Voices"}})");
    Engine::GameObjectOptions held;
    held.deferLifecycle = true;
    auto* source = world.CreateGameObject("Crier", std::move(held))->AddComponent<AudioSource>();
    Engine::LogCapture log;
    Engine::JsonReader reader(fields);
    source->Visit(reader);
    // A null group is the fallback: the source stays usable and plays without a mixer, and the
    // error names the object, the mixer and the group.
    EXPECT_EQ(source->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Error),
        std::vector<std::string>{
            "[AudioSource] 'Crier': mixer 'Audio/Main' has no group 'Voices'; the sound goes straight out"});
}

TEST(AudioComponents, AreRegisteredByName) {
    // A registry on its own, without a world, is enough to create components.
    Engine::ComponentRegistry registry;
    Engine::RegisterEngineComponents(registry);
    for (const char* name : {"AudioSource", "AudioListener", "Camera"}) {
        auto component = registry.Create(name);
        ASSERT_NE(component, nullptr) << name;
        // The type name a component reports must equal the name it is created by; the characters
        // are compared, not the pointers.
        EXPECT_STREQ(component->TypeName(), name);
    }
}

}  // namespace
