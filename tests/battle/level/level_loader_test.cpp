/*
 * Checks that LevelLoader waits for four events (the player's castle, the enemy castle, the theme
 * and the end of start-up) and then asks the controller for the level once. InjectedLoader builds
 * the loader in a container over chosen LoaderParts, and CountingController replaces the real
 * level load with a counter. A test writes small content files, sets the level, calls
 * StartLoading, steps the world so the content arrives, and fires InitializationCompleted. The
 * later tests cover the proposal pause, failed content, the time logs and the templates parsed
 * ahead of the battle.
 */
#include "battle/level/level_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "battle/sides/tutorials_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/time_span.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/boot/initialization_completed.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::LevelLoader;

// Counts the level loads it is asked for, and what the loader could see at that moment.
class CountingController final : public Bowfolk::LevelController {
public:
    // Only this call is replaced; the rest of the controller, such as the loading times it keeps,
    // is the real one.
    void TryLoadLevel() override { ++loads; }
    int loads = 0;
};

// What a loader is injected with; a part left empty is not bound.
struct LoaderParts {
    // The one part that is required: InjectedLoader dereferences it without a check. It is not
    // owned and must outlive the loader. The tests fill this struct by position, so the order of
    // the fields matters.
    Engine::World* world = nullptr;
    std::shared_ptr<Bowfolk::LevelService> levels;
    std::shared_ptr<Bowfolk::LevelController> controller;
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents;
    std::shared_ptr<Bowfolk::TutorialsSettings> tutorials;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals;
};

// A loader made by a container of its own, as the game binds it, over those parts; the
// container's signal bus carries InitializationCompleted.
class InjectedLoader {
public:
    explicit InjectedLoader(const LoaderParts& parts) {
        container_.SetWorld(*parts.world);
        // Declared before the loader is made, so the signal already exists on the bus when the
        // loader is resolved.
        container_.signalBus().DeclareSignal<Bowfolk::InitializationCompleted>();
        if (parts.levels) container_.Bind<Bowfolk::LevelService>().FromInstance(parts.levels);
        if (parts.controller) container_.Bind<Bowfolk::LevelController>().FromInstance(parts.controller);
        if (parts.contents) container_.Bind<Bowfolk::Loader::ContentLoader>().FromInstance(parts.contents);
        if (parts.tutorials) container_.Bind<Bowfolk::TutorialsSettings>().FromInstance(parts.tutorials);
        if (parts.proposals)
            container_.Bind<Thornvale::Bowfolk::Save::ProposalsSave>().FromInstance(parts.proposals);
        container_.Bind<LevelLoader>().AsSingle();
        // Resolved last, once every given part is bound, since the loader gets its dependencies
        // here.
        loader_ = container_.Resolve<LevelLoader>();
    }

    // The arrow reaches the loader itself and the dot reaches this wrapper:
    // `loader->StartLoading()` but `loader.InitializationCompleted()`.
    LevelLoader* operator->() const { return loader_.get(); }
    void InitializationCompleted() { container_.signalBus().Fire<Bowfolk::InitializationCompleted>(); }

private:
    // Declared before `loader_`, so this object's hold on the loader is dropped before the
    // container goes.
    Engine::DiContainer container_;
    std::shared_ptr<LevelLoader> loader_;
};

struct LevelLoaderFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<Bowfolk::LevelCollection> collection = std::make_shared<Bowfolk::LevelCollection>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<CountingController> controller = std::make_shared<CountingController>();
    std::shared_ptr<Bowfolk::TutorialsSettings> tutorials = std::make_shared<Bowfolk::TutorialsSettings>();
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals =
        std::make_shared<Thornvale::Bowfolk::Save::ProposalsSave>();
    // Made before the constructor body below runs, so at this point the world has no asset root
    // and the controller is not yet wired. That is fine as long as StartLoading is called only
    // from the tests. It must stay below the parts it is given.
    InjectedLoader loader{{&world, levels, controller, contents, tutorials, proposals}};

    LevelLoaderFixture() {
        Engine::Log::SetConsoleEnabled(false);
        BattleTestSupport::RegisterTypes(world);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        // Levels 0 to 3 belong to Meadow and 4 to 6 to Hills, so level 5 is Hills at index 5 - 4 =
        // 1. The expected keys in the tests below rest on these counts.
        collection->LevelPacks = {BattleTestSupport::MakePack("Meadow", 4),
                                  BattleTestSupport::MakePack("Hills", 3)};
        for (const auto& pack : collection->LevelPacks) BattleTestSupport::WriteContents(assets, pack);
        tutorials->BeginingTutorialContent = "Tutorial";
        assets.Write("Tutorial.json", BattleTestSupport::CastleTemplate("Tutorial"));
        // The stages save is left null, as the level load that CountingController replaces never
        // runs.
        controller->Use(world, levels, contents, collection, nullptr);
    }
    ~LevelLoaderFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Call it before StartLoading, which works out the pack and the level in the pack from this
    // number.
    void AtLevel(int level) { levels->SetCurrentLevel(level); }
    void InitializationCompleted() { loader.InitializationCompleted(); }
};

// P and E are the two castles, T the theme, I the end of the start-up sequence.
TEST_F(LevelLoaderFixture, TheLastOfTheFourEventsLoadsTheLevelOnceInEveryOrder) {
    // All 4 x 3 x 2 x 1 = 24 orders of the four events, six starting with each letter.
    const char* orders[] = {"PETI", "PEIT", "PIET", "IPET", "EPTI", "ETPI", "TEPI", "TPEI",
                            "TIPE", "ITPE", "EITP", "IETP", "PTEI", "PTIE", "PITE", "IPTE",
                            "ETIP", "EIPT", "IEPT", "TPIE", "TIEP", "ITEP", "TEIP", "EPIT"};
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        // A new world and content loader for each order, so nothing loaded for an earlier one is
        // already there.
        Engine::World local;
        BattleTestSupport::RegisterTypes(local);
        local.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        auto localContents = std::make_shared<Bowfolk::Loader::ContentLoader>(local);
        auto localController = std::make_shared<CountingController>();
        auto service = std::make_shared<Bowfolk::LevelService>();
        // Level 1 and not 0, because level 0 fights the tutorial castle and "Meadow_Enemy1" would
        // not be asked for.
        service->SetCurrentLevel(1);
        localController->Use(local, service, localContents, collection, nullptr);
        InjectedLoader localLoader({&local, service, localController, localContents, tutorials, proposals});

        const std::string keys[] = {"Meadow_Player", "Meadow_Enemy1", "Meadow_Theme"};
        // Any letter other than P and E gives the theme, so it must not be called with I.
        auto keyOf = [&](char event) { return keys[event == 'P' ? 0 : event == 'E' ? 1 : 2]; };
        const std::string text = order;
        const size_t init = text.find('I');
        // The loads start in the order the content should arrive; they complete on the next frame.
        for (char event : text)
            if (event != 'I') localContents->Load(keyOf(event));
        // A handler on a key runs just before the loader's own handler of that key.
        int loadsBeforeLast = -1;
        const char last = text.back();
        if (init + 1 < text.size() && init > 0)
            localContents->Get<Engine::GameObject>(
                keyOf(text[init + 1]), [&](Engine::GameObject*) { localLoader.InitializationCompleted(); });
        // Notes the count just before the loader learns of the last content. For "PEIT" both
        // handlers sit on T; the one that ends start-up was added first, so three events are in
        // when the count is read.
        if (last != 'I')
            localContents->Get<Engine::GameObject>(
                keyOf(last), [&](Engine::GameObject*) { loadsBeforeLast = localController->loads; });

        // Comes after the Get calls above, so the loader's own handlers are queued behind them.
        localLoader->StartLoading();
        // No frame has run yet, so start-up ends here before any content has arrived.
        if (init == 0) localLoader.InitializationCompleted();
        local.Step(2);
        if (last == 'I') {
            loadsBeforeLast = localController->loads;
            localLoader.InitializationCompleted();
        }
        // Zero proves two things: three events were not enough, and the reading was taken at all,
        // since the variable starts at -1.
        EXPECT_EQ(loadsBeforeLast, 0);
        EXPECT_EQ(localController->loads, 1);
        EXPECT_EQ(localLoader->castlesLoaded(), 2);
        EXPECT_TRUE(localLoader->themeLoaded());
        // A repeated end of start-up must not set off a second load.
        localLoader.InitializationCompleted();
        local.Step(1);
        EXPECT_EQ(localController->loads, 1);
    }
}

TEST_F(LevelLoaderFixture, ContentLoadedBeforeTheStartIsTakenAtOnce) {
    AtLevel(2);
    for (const char* key : {"Meadow_Player", "Meadow_Enemy2", "Meadow_Theme"}) contents->Load(key);
    // The content arrives in this frame, before the loader starts. No frame runs after
    // StartLoading, so the counts below can only come from content it found already loaded.
    world.Step(1);
    loader->StartLoading();
    EXPECT_EQ(loader->castlesLoaded(), 2);
    EXPECT_TRUE(loader->themeLoaded());
    EXPECT_EQ(controller->loads, 0);
    InitializationCompleted();
    EXPECT_EQ(controller->loads, 1);
}

TEST_F(LevelLoaderFixture, TheVeryFirstLevelFightsTheTutorialCastle) {
    // Only level 0 takes the tutorial castle. Level 3 is the last of Meadow's four, and level 5 is
    // index 1 of Hills. `notAsked` is the castle that would be requested if the choice went the
    // other way.
    const struct {
        int level;
        const char* enemy;
        const char* notAsked;
    } cases[] = {
        {0, "Tutorial", "Meadow_Enemy0"},
        {3, "Meadow_Enemy3", "Tutorial"},
        {5, "Hills_Enemy1", "Tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Engine::World local;
        BattleTestSupport::RegisterTypes(local);
        local.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        auto localContents = std::make_shared<Bowfolk::Loader::ContentLoader>(local);
        auto service = std::make_shared<Bowfolk::LevelService>();
        service->SetCurrentLevel(c.level);
        auto localController = std::make_shared<CountingController>();
        localController->Use(local, service, localContents, collection, nullptr);
        InjectedLoader localLoader({&local, service, localController, localContents, tutorials, proposals});
        localLoader->StartLoading();
        // Checked before any frame runs, so this is about what the loader has asked for and not
        // about what has arrived.
        EXPECT_TRUE(localContents->Contains(c.enemy));
        EXPECT_FALSE(localContents->Contains(c.notAsked));
        local.Step(1);
        EXPECT_EQ(localLoader->castlesLoaded(), 2);
    }
}

TEST_F(LevelLoaderFixture, StartingSetsUpTheLevelTurnsOffMultiTouchAndStampsTheLoadingStart) {
    AtLevel(5);
    world.Step(3);
    loader->StartLoading();
    EXPECT_EQ(levels->CurrentSequenceInfo().pack, 1);
    EXPECT_EQ(levels->CurrentSequenceInfo().levelInPack, 1);
    EXPECT_FALSE(world.GetOrCreateSystem<Engine::Input>().multiTouchEnabled());
    // No frame runs between the stamp and this second reading of the world's clock, so the ticks
    // can be compared exactly.
    EXPECT_EQ(controller->loadingStuff().BeginLoadingTime.Ticks(),
              Engine::DateTime::Now(world.clock()).Ticks());
    world.Step(1);
    InitializationCompleted();
    // The content arrived in the frame above, so the end of start-up is the last of the four
    // events, and the map's loading time is stamped as it fires.
    EXPECT_EQ(controller->loadingStuff().BeginLoadingMapTime.Ticks(),
              Engine::DateTime::Now(world.clock()).Ticks());
}

TEST_F(LevelLoaderFixture, TheProposalPauseLastsFourHours) {
    EXPECT_EQ(loader->proposalMinutes(), 240);
    // Read once for all cases: the test steps no frames, so the loader sees the same time.
    const Engine::DateTime now = Engine::DateTime::UtcNow(world.clock());
    // Every save starts with 3 ups. At 239 minutes the pause still holds, so a start raises them
    // to 5 and leaves the stamp alone. At 240 minutes the pause is over: the ups go to 0 and the
    // stamp becomes the current time.
    const struct {
        const char* name;
        bool never;
        double minutesAgo;
        int expectedUps;
        bool stamped;
    } cases[] = {
        {"never shown", true, 0, 0, true},
        {"239 minutes ago", false, 239, 5, false},
        {"240 minutes ago", false, 240, 0, true},
        {"a day ago", false, 24 * 60, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = std::make_shared<Thornvale::Bowfolk::Save::ProposalsSave>();
        // MinValue stands for a proposal never shown; it lies much further back than 240 minutes,
        // so it takes the same path as an expired pause.
        const Engine::DateTime last = c.never ? Engine::DateTime::MinValue : now.AddMinutes(-c.minutesAgo);
        save->SetLastProposalPopupShowedTime(last);
        save->SetProposalUps(3);
        InjectedLoader localLoader({&world, levels, controller, contents, tutorials, save});
        localLoader->StartLoading();
        EXPECT_EQ(save->ProposalUps(), c.expectedUps);
        EXPECT_EQ(save->LastProposalPopupShowedTime().Ticks(), c.stamped ? now.Ticks() : last.Ticks());
    }
}

TEST_F(LevelLoaderFixture, MissingOrBrokenContentIsNamedAndTheLevelStillLoads) {
    // Each case breaks exactly one piece of content. In the first, the pack has four levels but
    // two enemy castles, so level 3 asks for index 3 of a list that ends at 1. A null
    // `errorFragment` marks the case whose file loads but holds no castle.
    const struct {
        const char* name;
        int level;
        int enemies;              // enemy castles of the first pack
        bool playerCastle;        // the pack names a player castle
        const char* missingFile;  // content whose file is not there
        const char* errorFragment;
    } cases[] = {
        {"enemy index past the list", 3, 2, true, nullptr,
         "The enemy castle '' of pack 0, level 3 is not named: the pack lists 2 enemy castles"},
        {"no player castle", 1, 4, false, nullptr,
         "The player's castle '' of pack 0, level 1 is not named: the pack lists no player castle"},
        {"enemy castle does not load", 2, 4, true, "Meadow_Enemy2",
         "The enemy castle 'Meadow_Enemy2' of pack 0, level 2 did not load"},
        {"theme does not load", 1, 4, true, "Meadow_Theme",
         "The theme 'Meadow_Theme' of pack 0, level 1 did not load"},
        {"a castle that is not a castle", 1, 4, true, nullptr, nullptr},
        {"no tutorial castle", 0, 4, true, nullptr,
         "The enemy castle '' of pack 0, level 0 is not named: the tutorial settings give no first castle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempAssetDir dir;
        auto pack = BattleTestSupport::MakePack("Meadow", 4, c.enemies);
        if (!c.playerCastle) pack.playerCastleCollection.castlePrefabs.clear();
        std::vector<std::string> missing;
        if (c.missingFile) missing.push_back(c.missingFile);
        // A key in `missing` stays named in the pack but gets no file, which sets "did not load"
        // apart from "is not named".
        BattleTestSupport::WriteContents(dir, pack, missing);
        const bool notACastle = c.errorFragment == nullptr;
        // Replaces the enemy castle of level 1 with a theme under the same key: the file is there
        // and parses, but has no LevelContent.
        if (notACastle) dir.Write("Meadow_Enemy1.json", BattleTestSupport::ThemeTemplate("Meadow_Enemy1"));
        auto localCollection = std::make_shared<Bowfolk::LevelCollection>();
        localCollection->LevelPacks = {pack};

        Engine::World local;
        BattleTestSupport::RegisterTypes(local);
        local.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        auto localContents = std::make_shared<Bowfolk::Loader::ContentLoader>(local);
        auto service = std::make_shared<Bowfolk::LevelService>();
        service->SetCurrentLevel(c.level);
        auto localController = std::make_shared<CountingController>();
        localController->Use(local, service, localContents, localCollection, nullptr);
        // The first level fights the tutorial castle, here left unnamed.
        auto localTutorials = c.level == 0 ? std::make_shared<Bowfolk::TutorialsSettings>() : tutorials;
        InjectedLoader localLoader(
            {&local, service, localController, localContents, localTutorials, proposals});

        // Starts before StartLoading so that it catches an error logged there as well as one
        // logged in the frames after it.
        Engine::LogCapture log;
        localLoader->StartLoading();
        local.Step(2);
        // A failure does not cut the wait short: with all content settled, the level is still held
        // until start-up ends.
        EXPECT_EQ(localController->loads, 0);
        localLoader.InitializationCompleted();
        // Failed content counts as an event like content that arrived; otherwise the level would
        // wait for it forever.
        EXPECT_EQ(localController->loads, 1);
        EXPECT_EQ(localLoader->failedContent(), 1);
        const char* fragment =
            notACastle ? "The enemy castle 'Meadow_Enemy1' of pack 0, level 1 carries no LevelContent"
                       : c.errorFragment;
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, fragment)) << fragment;
    }
}

TEST_F(LevelLoaderFixture, EachArrivalLogsItsTime) {
    AtLevel(1);
    Engine::LogCapture log;
    loader->StartLoading();
    world.Step(1);
    InitializationCompleted();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Only the opening words are matched, because the measured time that follows them can vary.
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "Loading: Addressables loading time: "));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "Loading: Addressables loading theme time: "));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "Loading: initialization and GDPR time: "));
}

TEST_F(LevelLoaderFixture, TheThemesGroundSegmentsAreParsedWhileTheLevelLoads) {
    AtLevel(1);
    // A theme naming three segments, one of which does not parse: that one is left unsaid for
    // the ground, which reports it when it needs it.
    assets.Write("Meadow_Theme.json", R"({"name": "Meadow_Theme", "components": [{"type": "Theme", "fields": {
        "groundSegmentsSetting": {"horizontalSegment": "Ground/Flat", "upSegment": "Ground/Up",
                                  "downSegment": "Ground/Broken"}}}]})");
    assets.Write("Ground/Flat.json", R"({"name": "Flat"})");
    assets.Write("Ground/Up.json", R"({"name": "Up"})");
    // Cut off after the key, so it is not valid JSON and cannot be cached.
    assets.Write("Ground/Broken.json", R"({"name": )");
    Engine::LogCapture log;
    loader->StartLoading();
    world.Step(1);
    ASSERT_TRUE(loader->themeLoaded());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Gone from the disk now: the parsed ones are built from the cache, the broken one is named.
    std::filesystem::remove_all(assets.path() / "Ground");
    // With the folder gone, a segment can only come from what was parsed during the load.
    auto& templates = world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    for (const char* name : {"Ground/Flat", "Ground/Up"}) {
        Engine::GameObject* segment = templates.Instantiate(name);
        ASSERT_NE(segment, nullptr) << name;
        // The templates carry bare names, such as "Flat", so the folder is put back in front to
        // match the key.
        EXPECT_EQ("Ground/" + segment->name(), name);
    }
    EXPECT_EQ(templates.Instantiate("Ground/Broken"), nullptr);
    // The broken segment was not cached, so asking for it goes back to the disk. The error is
    // therefore about a missing file and not about bad JSON, and it is the only error in the whole
    // test.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[Templates] Ground/Broken.json: no such file"});
}

TEST_F(LevelLoaderFixture, TheUnitTemplatesOfTheEnemyCastlesZonesAndArmyAreParsedWhileTheLevelLoads) {
    AtLevel(1);
    // The castle names units in two places: a zone inside the castle, through its Archetype, and
    // the group list on the "Army" child that `groupsConfig` points to. One unit is put in each,
    // so both paths are covered.
    assets.Write("Meadow_Enemy1.json", R"({"name": "Meadow_Enemy1",
        "components": [{"type": "LevelContent", "fields": {"castle": "Castle", "groupsConfig": "Army"}}],
        "children": [{"name": "Castle", "components": [{"type": "Castle"}], "children": [
            {"name": "Zone", "components": [{"type": "CastleStackZone", "fields": {"Archetype": "Units/Guard"}}]}]},
          {"name": "Army", "components": [{"type": "BattleGroupsConfig", "fields": {
            "groupsInfo": [{"Archetype": "Units/Raider", "UnitsCount": 2}]}}]}]})");
    // A unit takes two steps to reach: the archetype file names a prefab, and the prefab file is
    // the template to be parsed. The raider below gives no size, and the test still expects no
    // errors.
    assets.Write("Units/Guard.json", R"({"prefab": "Units/GuardFigure", "size": {"x": 1.5, "y": 1.5}})");
    assets.Write("Units/GuardFigure.json", R"({"name": "GuardFigure"})");
    assets.Write("Units/Raider.json", R"({"prefab": "Units/RaiderFigure"})");
    assets.Write("Units/RaiderFigure.json", R"({"name": "RaiderFigure"})");
    Engine::LogCapture log;
    loader->StartLoading();
    world.Step(1);
    // An assertion and not an expectation, because the cache checks below mean nothing if the
    // castles did not load.
    ASSERT_EQ(loader->castlesLoaded(), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Gone from the disk now: the units are built from the cache.
    for (const char* name : {"GuardFigure", "RaiderFigure"})
        std::filesystem::remove(assets.path() / "Units" / (std::string(name) + ".json"));
    auto& templates = world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    for (const char* name : {"GuardFigure", "RaiderFigure"}) {
        // Only the two figure files were deleted and the archetype files remain, so a figure built
        // here shows that the loader followed the prefab key and parsed the figure as well.
        Engine::GameObject* figure = templates.Instantiate(std::string("Units/") + name);
        ASSERT_NE(figure, nullptr) << name;
        EXPECT_EQ(figure->name(), name);
    }
}

}  // namespace
