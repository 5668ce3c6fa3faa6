// The battlefield cage: the hero it is given, and its appear sound, which plays once, a moment
// after the cage first comes into a camera's view once the level has started, with its help
// object shown for as long as the sound lasts.
#include "battle/units/hero_cage.h"

#include <gtest/gtest.h>

#include "battle/level/level.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/template_instantiator.h"
#include "framework/services/sound_manager.h"
#include "framework/services/sound_object.h"
#include "tests/battle/level/level_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/framework/services/sound_test_support.h"

namespace {

using Bowfolk::HeroCage;

constexpr Engine::Vector3 kAside{500.0f, 0.0f, 0.0f};

// The shipped cage out of the battle camera's view, a level that has not started, and a sound
// manager that counts what it plays.
struct CageField {
    CageField() {
        BattleTestSupport::RegisterTypes(world);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        Engine::GameObjectOptions options;
        options.deferLifecycle = true;
        auto* soundObject = world.CreateGameObject("SoundManager", std::move(options));
        sounds = soundObject->AddComponent<Bowfolk::SoundManager>();
        sounds->SetSettingsSave(std::make_shared<SoundTest::FakeSoundSettings>());
        sounds->SetSfxGroup(mixer->FindGroup("Effects"));
        world.ReleaseLifecycle(*soundObject);
        sounds->Initialize();  // published as the scene's sound manager, as its container does
        auto* eye = world.CreateGameObject("Camera");
        eye->transform().SetPosition({0, 2, -20});
        eye->AddComponent<Engine::Camera>();
        level = world.CreateGameObject("Level")->AddComponent<Bowfolk::Level>();
        Engine::InstantiateOptions at;
        at.position = kAside;
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/HeroCage", at);
        cage = root ? root->GetComponent<HeroCage>() : nullptr;
        if (cage) cage->UseLevel(level);
    }
    int64_t Plays() const {
        Bowfolk::SoundObject* pool = cage->appearSFX() ? sounds->PoolOf(*cage->appearSFX()) : nullptr;
        return pool ? pool->playCount() : 0;
    }
    void Wait(float seconds) {
        const float until = world.time().time() + seconds;
        while (world.time().time() < until) world.Frame();
    }

    Engine::World world;
    std::shared_ptr<Engine::AudioMixer> mixer = SoundTest::Mixer();
    Bowfolk::SoundManager* sounds = nullptr;
    Bowfolk::Level* level = nullptr;
    HeroCage* cage = nullptr;
};

TEST(HeroCage, TheShippedCageNamesItsRendererSoundAndHelpObject) {
    CageField f;
    ASSERT_NE(f.cage, nullptr);
    EXPECT_NE(f.cage->cageRenderer(), nullptr);
    ASSERT_NE(f.cage->appearSFX(), nullptr);
    EXPECT_FALSE(f.cage->appearSFX()->clips.empty());
    ASSERT_NE(f.cage->helpObject(), nullptr);
    EXPECT_FALSE(f.cage->helpObject()->activeSelf());
    EXPECT_FLOAT_EQ(f.cage->soundDelay(), 1.0f);
    Bowfolk::Settings::HeroArchetype hero("Hercules");
    f.cage->Setup(&hero);
    ASSERT_TRUE(f.cage->heroArchetype().has_value());
    EXPECT_EQ(f.cage->heroArchetype()->StoredSaveName(), "Hercules");
    f.cage->Setup(nullptr);
    EXPECT_FALSE(f.cage->heroArchetype().has_value());
}

TEST(HeroCage, TheAppearSoundPlaysOnceWhenTheCageIsFirstSeenAfterTheLevelStarts) {
    CageField f;
    ASSERT_NE(f.cage, nullptr);
    // In view before the start: nothing yet.
    f.cage->transform().SetPosition({0, 0, 0});
    f.Wait(2.0f);
    EXPECT_FALSE(f.cage->soundPlayed());
    // Started, but out of view: still nothing.
    f.cage->transform().SetPosition(kAside);
    f.level->OnLevelStarted.Invoke();
    f.Wait(2.0f);
    EXPECT_FALSE(f.cage->soundPlayed());
    EXPECT_EQ(f.Plays(), 0);
    // Into view: the sound comes after its delay, with the help object while it lasts.
    f.cage->transform().SetPosition({0, 0, 0});
    f.world.Frame();
    EXPECT_TRUE(f.cage->soundPlayed());
    f.Wait(0.9f);
    EXPECT_EQ(f.Plays(), 0);
    EXPECT_FALSE(f.cage->helpObject()->activeSelf());
    f.Wait(0.2f);
    EXPECT_EQ(f.Plays(), 1);
    EXPECT_TRUE(f.cage->helpObject()->activeSelf());
    float longest = 0.0f;
    for (const auto& clip : f.cage->appearSFX()->clips)
        if (clip) longest = std::max(longest, clip->length());
    ASSERT_GT(longest, 0.0f);
    f.Wait(longest + 0.1f);
    EXPECT_FALSE(f.cage->helpObject()->activeSelf());
    // Out of view and back again: once per cage.
    f.cage->transform().SetPosition(kAside);
    f.Wait(0.5f);
    f.cage->transform().SetPosition({0, 0, 0});
    f.Wait(2.0f);
    EXPECT_EQ(f.Plays(), 1);
}

TEST(HeroCage, ACageWithoutARendererNeverPlays) {
    CageField f;
    ASSERT_NE(f.cage, nullptr);
    f.cage->transform().SetPosition({0, 0, 0});
    Engine::Destroy(f.cage->cageRenderer());
    f.level->OnLevelStarted.Invoke();
    f.Wait(3.0f);
    EXPECT_FALSE(f.cage->soundPlayed());
    EXPECT_EQ(f.Plays(), 0);
}

}  // namespace
