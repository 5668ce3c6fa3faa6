/*
 * Covers the arithmetic and bookkeeping of mixer groups: decibels to gain, exposed parameters,
 * gain along the parent chain, lookup by name or path, and lifetime. A group has a base volume,
 * and an exposed parameter overrides it until cleared. Effective gain multiplies the group's own
 * gain with those of its ancestors up to Master, so a change to a parent shows in its children at
 * once.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/log.h"

namespace {

using Engine::AudioMixer;

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float dB;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB and below it is cut to exactly 0, while
    // -79.9 still gives a small gain, and NaN counts as silence.
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},
        {6.0206f, 2.0f},      {20.0f, 10.0f},   {-80.0f, 0.0f},
        {-79.9f, 1.0116e-4f}, {-200.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    // The tolerance is relative, plus a tiny absolute part so that the cases expecting 0 have some
    // room too.
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, c.gain * 1e-4f + 1e-7f) << c.dB;
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    // By the formula 1e-9 would be -180 dB; the result is held at the -80 dB floor.
    EXPECT_EQ(AudioMixer::GainToDecibels(1e-9f), -80.0f);
}

TEST(AudioMixer, ExposedParametersClampAndClear) {
    auto mixer = AudioMixer::Create("Main");
    auto sfx = mixer->AddGroup("Effects", nullptr, -3.0f);
    ASSERT_TRUE(mixer->ExposeVolume("sfxVol", *sfx));
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("sfxVol", value));
    EXPECT_EQ(value, -3.0f);  // the group's own volume until set

    // Pairs of the value set and the value read back: the range is -80 to 20 dB, and out-of-range
    // values are clamped while the call still returns true.
    const std::pair<float, float> table[] = {
        {-40.0f, -40.0f}, {30.0f, 20.0f}, {-200.0f, -80.0f}, {0.0f, 0.0f}};
    for (auto [set, read] : table) {
        EXPECT_TRUE(mixer->SetFloat("sfxVol", set));
        ASSERT_TRUE(mixer->GetFloat("sfxVol", value));
        EXPECT_EQ(value, read) << set;
        EXPECT_EQ(sfx->volume(), read);
    }
    // NaN is refused instead of clamped, so the 0 dB from the last table row stays.
    EXPECT_FALSE(mixer->SetFloat("sfxVol", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(sfx->volume(), 0.0f);

    EXPECT_TRUE(mixer->ClearFloat("sfxVol"));
    mixer->GetFloat("sfxVol", value);
    EXPECT_EQ(value, -3.0f);

    Engine::LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("musicVol", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("musicVol", value));
    EXPECT_FALSE(mixer->ClearFloat("musicVol"));
    // Three failed calls with the same unknown name leave a single warning.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"[AudioMixer] 'Main' has no exposed parameter 'musicVol'"});
}

TEST(AudioMixer, AGroupsGainIsTheProductOfItsChain) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music", nullptr, -6.0206f);
    auto ambient = mixer->AddGroup("Ambient", music.get(), -6.0206f);
    mixer->ExposeVolume("musicVol", *music);
    EXPECT_EQ(ambient->path(), "Master/Music/Ambient");
    // Each -6.0206 dB step halves the gain: 0.5 for Ambient times 0.5 for Music. Lowering Master
    // then gives 0.125, and raising musicVol to 0 dB takes Music's half away again, back to 0.25.
    EXPECT_NEAR(ambient->effectiveGain(), 0.25f, 1e-5f);
    mixer->SetBaseVolume(*mixer->masterGroup(), -6.0206f);
    EXPECT_NEAR(ambient->effectiveGain(), 0.125f, 1e-5f);
    mixer->SetFloat("musicVol", 0.0f);
    EXPECT_NEAR(ambient->effectiveGain(), 0.25f, 1e-5f);
    // Silencing a parent silences everything under it.
    mixer->SetFloat("musicVol", -80.0f);
    EXPECT_EQ(ambient->effectiveGain(), 0.0f);
    EXPECT_NEAR(mixer->masterGroup()->effectiveGain(), 0.5f, 1e-5f);
}

TEST(AudioMixer, FindsGroupsByNameAndPathAndRefusesDuplicates) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music");
    mixer->AddGroup("Ambient", music.get());
    mixer->AddGroup("Effects");
    EXPECT_EQ(mixer->FindGroup("Ambient")->path(), "Master/Music/Ambient");
    EXPECT_EQ(mixer->FindGroup("Master/Music/Ambient")->name(), "Ambient");
    EXPECT_EQ(mixer->FindGroup("Master/Ambient"), nullptr);
    // The text is matched against the full path: "Master" occurs in all four, "Music" in the group
    // itself and in Master/Music/Ambient.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 2u);

    Engine::LogCapture log;
    EXPECT_EQ(mixer->AddGroup("Music"), nullptr);
    // The first call takes the name x, so the second, on another group, must fail. The three
    // errors counted below are the duplicate group, the duplicate parameter and the group from a
    // foreign mixer.
    EXPECT_FALSE(mixer->ExposeVolume("x", *mixer->FindGroup("Effects")) && mixer->ExposeVolume("x", *music));
    auto other = AudioMixer::Create("Other");
    EXPECT_FALSE(other->ExposeVolume("y", *music));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

TEST(AudioMixer, AGroupHandleKeepsItsMixerAlive) {
    std::shared_ptr<Engine::AudioMixerGroup> group;
    {
        auto mixer = AudioMixer::Create("Temporary");
        group = mixer->AddGroup("Effects", nullptr, -6.0206f);
    }
    // The local mixer pointer is gone here, yet the group can still reach its mixer and the chain
    // up to Master.
    EXPECT_EQ(group->audioMixer().name(), "Temporary");
    EXPECT_NEAR(group->effectiveGain(), 0.5f, 1e-5f);
}

}  // namespace
