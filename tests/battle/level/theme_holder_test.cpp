/*
 * Runs the theme holder and the player castle holder against one world, one signal bus and one
 * content loader, with tiny templates written to a fresh asset directory. The fixture wires both
 * holders, asks for three contents and steps a frame, so each test starts with them ready to
 * build. The tests then follow two lifetimes that differ: that of the built objects, and that of
 * the loaded content behind them. Replacing a theme ends both for the old one, while the islands
 * signal ends the objects and leaves the content loaded.
 */
#include "battle/level/theme_holder.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/level/player_castle_holder.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/game/level_signals.h"
#include "framework/ui/content_loader.h"
#include "tests/battle/level/level_test_support.h"

namespace {

// Members are destroyed in reverse order, so the holders go before the loader, the bus and the
// world they were wired to, and the asset directory goes last.
struct HolderFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    Bowfolk::ThemeHolder themes;
    Bowfolk::PlayerCastleHolder castles;

    HolderFixture() {
        // The console switch is static and outlives the fixture, so the destructor turns it back
        // on for the tests that follow.
        Engine::Log::SetConsoleEnabled(false);
        BattleTestSupport::RegisterTypes(world);
        assets.Write("Meadow.json", BattleTestSupport::ThemeTemplate("Meadow"));
        assets.Write("Marsh.json", BattleTestSupport::ThemeTemplate("Marsh"));
        assets.Write("Castle.json", BattleTestSupport::CastleTemplate("Castle"));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        bus->DeclareSignal<Bowfolk::Signals::IslandReadyToStart>();
        themes.Use(world, bus, contents);
        themes.Initialize();
        castles.Use(world, bus);
        castles.Initialize();
        for (const char* key : {"Meadow", "Marsh", "Castle"}) contents->Load(key);
        world.Step(1);
    }
    ~HolderFixture() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(HolderFixture, AThemeLivesUnderItsParentAtTheOriginAndAnotherThemeUnloadsItAFrameLater) {
    Engine::Ref<Bowfolk::Theme> first = themes.ReplaceTheme("Meadow");
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first->transform().parent(), &themes.Parent()->transform());
    EXPECT_EQ(themes.ThemeId(), "Meadow");

    // The same key still builds a new object and destroys the old one, but its content has to stay
    // because the new theme uses it.
    Engine::Ref<Bowfolk::Theme> again = themes.ReplaceTheme("Meadow");
    world.Step(2);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(again.Get(), nullptr);
    EXPECT_TRUE(contents->Contains("Meadow"));

    themes.ReplaceTheme("Marsh");
    // Checked before any step: the old content is still there right after the switch, and one
    // frame later it is gone.
    EXPECT_TRUE(contents->Contains("Meadow"));
    world.Step(1);
    EXPECT_FALSE(contents->Contains("Meadow"));
    EXPECT_TRUE(contents->Contains("Marsh"));
    EXPECT_EQ(themes.ThemeId(), "Marsh");
}

TEST_F(HolderFixture, TheIslandsMapDestroysTheHeldThemeAndCastleButKeepsTheirContent) {
    Engine::Ref<Bowfolk::Theme> theme = themes.ReplaceTheme("Meadow");
    const Engine::ObjectTemplate* castleTemplate = contents->GetTemplateSync("Castle");
    ASSERT_NE(castleTemplate, nullptr);
    std::string error;
    // The castle holder is handed a built object, not a key, so the test builds the template
    // itself and takes its first root.
    Engine::GameObject* castle = castleTemplate->Build(world, {}, error).front();
    castles.SetContent(castle->GetComponent<Bowfolk::LevelContent>());
    EXPECT_EQ(castle->transform().parent(), &castles.Parent()->transform());

    bus->Fire<Bowfolk::Signals::IslandReadyToStart>();
    world.Step(2);
    EXPECT_EQ(theme.Get(), nullptr);
    EXPECT_EQ(castles.Content(), nullptr);
    EXPECT_EQ(themes.ThemeId(), "");
    EXPECT_TRUE(contents->Contains("Meadow"));
    EXPECT_NE(world.Find("[Theme]"), nullptr);
    EXPECT_NE(world.Find("[PlayerCastle]"), nullptr);

    // Capturing starts once both holders are empty, so this shows that cleaning up with nothing
    // held logs nothing.
    Engine::LogCapture log;
    castles.CleanUp();
    themes.CleanUp();
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(HolderFixture, TheHeldThemeAndCastleOutliveASceneChange) {
    assets.Write("Scenes/BuildSettings.json", R"({"scenes": ["Main"]})");
    assets.Write("Scenes/Main.json", R"({"objects": [{"name": "Camera"}]})");
    Engine::Ref<Bowfolk::Theme> theme = themes.ReplaceTheme("Meadow");
    std::string error;
    Engine::GameObject* castle = contents->GetTemplateSync("Castle")->Build(world, {}, error).front();
    castles.SetContent(castle->GetComponent<Bowfolk::LevelContent>());
    // An ordinary object as a control: its loss shows that the single-mode load really cleared the
    // world, so the theme and castle survived for a reason.
    Engine::Ref<Engine::GameObject> bystander = world.CreateGameObject("Bystander");
    auto& scenes = world.GetOrCreateSystem<Engine::SceneManager>();
    scenes.LoadSceneAsync("Main", Engine::LoadSceneMode::Single);
    ASSERT_TRUE(world.RunUntil([&] { return scenes.GetSceneByName("Main") != nullptr; }, 5));
    world.Step(1);
    EXPECT_EQ(bystander.Get(), nullptr);
    EXPECT_NE(theme.Get(), nullptr);
    EXPECT_NE(castles.Content(), nullptr);
}

TEST_F(HolderFixture, ANotLoadedThemeIsReported) {
    Engine::LogCapture log;
    EXPECT_EQ(themes.ReplaceTheme("Glacier"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[ThemeHolder] The theme 'Glacier' is not loaded; the land has no theme"));
    // This key is loaded, but its root carries a LevelContent and no Theme, so it takes the second
    // error path and not the one for missing content.
    EXPECT_EQ(themes.ReplaceTheme("Castle"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[ThemeHolder] The content 'Castle' is no theme"));
}

}  // namespace
