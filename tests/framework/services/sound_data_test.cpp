/*
 * Checks how a sound's settings are read from JSON, written back and loaded through the shared
 * library. The first two tests hand one Visit method a reader or a writer, so the same call serves
 * both directions. Clips are only names after reading and become objects in ResolveClips, which
 * needs a loader. The library tests work on an AssetStore whose root is set before the first Load.
 */
#include "framework/services/sound_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_text.h"
#include "engine/serialization/json_writer.h"
#include "framework/services/sound_data_library.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::SoundData;
using Bowfolk::SoundDataLibrary;

// A parse failure is recorded but does not stop the helper, so Visit then runs on whatever the
// document holds.
SoundData Read(std::string_view text) {
    Engine::Json document;
    std::string error;
    EXPECT_TRUE(Engine::ParseJson(text, document, error)) << error;
    SoundData data;
    Engine::JsonReader reader(document);
    data.Visit(reader);
    return data;
}

TEST(SoundData, MissingMembersKeepTheDefaultsAndTheClipsWaitForTheirLoader) {
    const SoundData defaults = Read("{}");
    EXPECT_EQ(defaults.count.x, 1);
    EXPECT_EQ(defaults.count.y, 1);
    EXPECT_FLOAT_EQ(defaults.probabilityAfterGuaranteeCount, 1.0f);
    EXPECT_FALSE(defaults.sound3d || defaults.loop || defaults.vibration);
    EXPECT_FLOAT_EQ(defaults.randomVolume.x, 1.0f);
    EXPECT_FLOAT_EQ(defaults.randomPitch.y, 1.0f);
    // With no clip names read there is nothing pending, so the sound counts as resolved without a
    // loader.
    EXPECT_TRUE(defaults.clipsResolved());

    TestSupport::TempAssetDir dir;
    Engine::AudioClipLoader loader(dir.path());
    SoundData hit = Read(R"({"clips": ["Sounds/Missing", ""], "count": {"x": 2, "y": 4},
        "probabilityAfterGuaranteeCount": 0.5, "sound3d": true, "loop": true,
        "randomVolume": {"x": 0.5, "y": 0.8}, "randomPitch": {"x": 0.9, "y": 1.2}, "vibration": true})");
    EXPECT_FALSE(hit.clipsResolved());
    EXPECT_TRUE(hit.clips.empty());
    EXPECT_EQ(hit.count.x, 2);
    EXPECT_EQ(hit.count.y, 4);
    EXPECT_FLOAT_EQ(hit.probabilityAfterGuaranteeCount, 0.5f);
    EXPECT_TRUE(hit.sound3d && hit.loop && hit.vibration);
    EXPECT_FLOAT_EQ(hit.randomVolume.y, 0.8f);
    EXPECT_FLOAT_EQ(hit.randomPitch.x, 0.9f);

    // The capture starts before both calls, so the single error below covers them together: the
    // second ResolveClips neither logs again nor appends the two clips again.
    Engine::LogCapture log;
    hit.ResolveClips(loader);
    hit.ResolveClips(loader);  // once only
    ASSERT_EQ(hit.clips.size(), 2u);
    ASSERT_TRUE(hit.clips[0]);
    EXPECT_FALSE(hit.clips[0]->isPlayable());  // the loader's stand-in for a missing file
    EXPECT_EQ(hit.clips[1], nullptr);          // a clip never set
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(SoundData, WritesWhatItReads) {
    SoundData data;
    data.clips = {Engine::AudioClip::Create("Sounds/A", 10, 1, 1000, {}), nullptr};
    data.count = {3, 5};
    data.randomPitch = {0.8f, 1.25f};
    data.sound3d = true;
    Engine::JsonWriter first;
    data.Visit(first);
    const std::string text = first.Dump(-1);
    EXPECT_NE(text.find(R"("clips":["Sounds/A",""])"), std::string::npos) << text;

    SoundData copy = Read(text);
    Engine::JsonWriter second;
    // The copy never had its clips resolved, so the names it writes come from what was read and
    // not from clip objects.
    copy.Visit(second);
    EXPECT_EQ(second.Dump(-1), text);
}

TEST(SoundDataLibrary, TheShippedSoundsLoadWithPlayableClipsAndAreSharedByName) {
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    auto& library = world.GetOrCreateSystem<SoundDataLibrary>();
    Engine::LogCapture log;
    const auto names = world.GetOrCreateSystem<Engine::AssetStore>().ListNames("Sounds/Data");
    // Without this lower bound an empty listing would skip the checks in the loop unnoticed.
    ASSERT_GE(names.size(), 6u);
    for (const std::string& name : names) {
        auto data = library.Load(name);
        ASSERT_TRUE(data) << name;
        // The asset's own name is the last part of its path: Sounds/Data/ArrowHit gives ArrowHit.
        EXPECT_EQ(name.substr(name.rfind('/') + 1), data->name);
        ASSERT_FALSE(data->clips.empty()) << name;
        for (const auto& clip : data->clips) {
            ASSERT_TRUE(clip) << name;
            EXPECT_TRUE(clip->isPlayable()) << clip->name();
            EXPECT_EQ(clip->frequency(), 22050);
        }
        // Shared pointers compare by address, so a second Load must return the same object and not
        // an equal copy.
        EXPECT_EQ(library.Load(name), data);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(library.Load("Sounds/Data/ArrowHit")->clips.size(), 2u);
}

TEST(SoundDataLibrary, AMissingOrBrokenAssetIsOneErrorAndNoSound) {
    TestSupport::TempAssetDir dir;
    dir.Write("Sounds/Data/Broken.json", "{ not json");
    dir.Write("Sounds/Data/List.json", "[1, 2]");
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    auto& library = world.GetOrCreateSystem<SoundDataLibrary>();
    for (const char* name : {"Sounds/Data/Missing", "Sounds/Data/Broken", "Sounds/Data/List"}) {
        // A new capture for each name keeps the counts apart; the second Load must fail again
        // without logging again.
        Engine::LogCapture log;
        EXPECT_EQ(library.Load(name), nullptr) << name;
        EXPECT_EQ(library.Load(name), nullptr) << name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << name;
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[SoundData]")) << name;
    }
}

}  // namespace
