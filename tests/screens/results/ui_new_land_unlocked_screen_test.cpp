// The new-land screen on the islands map: the claim of the conquered land and its island chest are
// one step, whole in the frame's save, and the chest screen that follows shows what was paid.
#include "screens/results/ui_new_land_unlocked_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_service.h"
#include "economy/chests/chest_loot_provider.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_opening_ui_actor.h"
#include "economy/economy_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/content_loader.h"
#include "meta/islands/island_location.h"
#include "meta/islands/islands_map.h"
#include "meta/islands/switch_islands_service.h"
#include "meta/meta_registration.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/saves/saveable_registry.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/persistence/saves/save_frames.h"

namespace {

using namespace Bowfolk;
using Bowfolk::Islands::IslandsCollection;
using Thornvale::Bowfolk::Save::BalanceSave;
using Thornvale::Bowfolk::Save::EconomySave;
using Thornvale::Bowfolk::Save::GameProgressSave;
using Thornvale::Bowfolk::Save::GameStagesSave;

// The island chest pays 150 gold and 3 gems, whatever the roll.
constexpr int32_t kChestGold = 150;
// The chest settings written below give each count as a range with equal ends, 150 to 150 and 3 to
// 3, so the seed of the random source cannot change these amounts. Change a constant and the
// settings text together.
constexpr int32_t kChestGems = 3;

// The islands map scene over lands of ten levels, each island with a chest, and the services the
// new-land step writes to: the saves (asking the test's save frames for their saves), the land
// switching service, the wallet over real preferences and the chest coordinator with its screen
// link (which opens no screen here).
struct NewLandWorld {
    // Members are built from top to bottom and destroyed in reverse. `saves` and `contents` take
    // `world` in their initialisers, so `world` has to stay above them, and the asset folder above
    // it outlives the world that reads from it.
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::DiContainer container;
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<SaveTesting::SaveFrames> saves = std::make_shared<SaveTesting::SaveFrames>(world);
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Bowfolk::LevelCollection> collection = std::make_shared<Bowfolk::LevelCollection>();
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<IslandsCollection> islands = std::make_shared<IslandsCollection>();
    std::shared_ptr<GameStagesSave> stages = std::make_shared<GameStagesSave>();
    std::shared_ptr<EconomySave> economy = std::make_shared<EconomySave>();
    std::shared_ptr<BalanceSave> balance = std::make_shared<BalanceSave>();
    std::shared_ptr<GameProgressSave> progress = std::make_shared<GameProgressSave>();
    // Stays null until the constructor body, because the coordinator is built there together with
    // its loot provider.
    std::shared_ptr<Bowfolk::ChestOpeningCoordinator> chests;
    // What the chest screen was handed.
    std::vector<Bowfolk::LootResult> presented;
    // The handler captures `this` and fills `presented`, so the connection lives in the fixture
    // beside it. As the last member it is destroyed before the vector.
    Engine::Connection presenting;

    // The field values are the names of children in the same template: "Route" for the path and
    // "Chest" for both the island's chest and the chest's own animator. Renaming a child means
    // changing each field that names it. For "Isle0" the text starts with {"name": "Isle0",
    // "components": and so on.
    static std::string IslandTemplate(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Island", "fields": {"trajectory": "Route", "chest": "Chest"}}],
            "children": [{"name": "Route", "components": [{"type": "PathCreator", "fields": {
                "waypoints": [{"x": 0, "y": 0, "z": 10}, {"x": 0, "y": 0, "z": 60}]}}]},
                {"name": "Chest", "components": [{"type": "Animator", "fields": {"controller": "Animators/IslandChest"}},
                    {"type": "IslandChestComponent", "fields": {"chestSetup": "Settings/Chests/Island", "animator": "Chest"}}]}]})";
    }

    // The order matters: component types are registered and assets written before anything is
    // instantiated, and the scheduler and registry are bound before the saves are injected. The
    // services that take those saves are built last.
    NewLandWorld() {
        Engine::Log::SetConsoleEnabled(false);
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterMetaComponents(registry);
        std::vector<std::string> names;
        std::string addressables;
        for (int i = 0; i < 4; ++i) {
            names.push_back("Isle" + std::to_string(i));
            assets.Write("Islands/" + names.back() + ".json", IslandTemplate(names.back()));
            // The comma goes in front of every entry but the first, which keeps the text valid
            // JSON: "Isle0": "Islands/Isle0", "Isle1": "Islands/Isle1" and so on. The addresses
            // leave out the .json ending that the written files carry.
            addressables += (i ? ", \"" : "\"") + names.back() + "\": \"Islands/" + names.back() + "\"";
        }
        assets.Write("Addressables.json", "{" + addressables + "}");
        // The chest opens in a second of game time, a minute of frames after the claim.
        assets.Write("Animators/IslandChest.json", R"({"parameters": [{"name": "Open", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": [
                {"name": "Open", "clip": "Open", "length": 1.0, "loop": false},
                {"name": "Closed", "clip": "Idle", "length": 1.0, "loop": true,
                 "transitions": [{"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}], "duration": 0.1}]}]}]})");
        // Gold is listed before gems, and the test reads the presented loot in that order, index 0
        // for gold and index 1 for gems.
        assets.Write("Settings/Chests/Island.json", R"({"chestType": "Big", "Loot": [
            {"Currency": "Gold", "Count": {"x": 150, "y": 150}, "RoundValue": 10},
            {"Currency": "Gem", "Count": {"x": 3, "y": 3}, "RoundValue": 1}]})");
        // The IslandsMap fields refer to other objects of this template, siblings by name and the
        // camera by its path "Rig/Camera". Only Next is moved, 75 along z, so it lies beyond the
        // routes, which run from z 10 to z 60.
        assets.Write("Test/Map.json", R"({"name": "Map", "children": [
            {"name": "Rig", "children": [{"name": "Camera", "components": [{"type": "Camera"}]}]},
            {"name": "Prev", "components": [{"type": "IslandLocation"}]},
            {"name": "Current", "components": [{"type": "IslandLocation"}]},
            {"name": "Next", "transform": {"position": {"x": 0, "y": 0, "z": 75}}, "components": [{"type": "IslandLocation"}]},
            {"name": "IslandsMap", "components": [{"type": "IslandsMap", "fields": {
                "prevIslandLocation": "Prev", "currentIslandLocation": "Current", "nextIslandLocation": "Next",
                "camera": "Rig/Camera"}}]}]})");
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        islands->SetIslands(names);
        // One pack for each island name, four of each. With ten level templates in a pack, level
        // 10 is the first level of pack 1, which OpenMap relies on when it multiplies the pack by
        // 10.
        collection->LevelPacks.resize(4);
        for (Bowfolk::LevelPack& pack : collection->LevelPacks) {
            auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
            config->LevelTemplates.resize(10);
            pack.UseConfig(config, config->LevelTemplates);
        }

        container.SetWorld(world);
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(saves);
        container.Bind<Thornvale::Saves::ISaveableRegistry>()
            .To<Thornvale::Saves::SaveableRegistry>()
            .AsSingle();
        {
            // These five objects come from make_shared and not from the container, so their
            // dependencies are injected by hand. This has to follow the scheduler and registry
            // bindings above, as the saves ask that scheduler for their saves.
            Engine::Injector injector(container);
            levels->Inject(injector);
            stages->Inject(injector);
            economy->Inject(injector);
            balance->Inject(injector);
            progress->Inject(injector);
        }
        levels->Setup(collection);
        chests = std::make_shared<Bowfolk::ChestOpeningCoordinator>(
            std::make_shared<Bowfolk::ChestLootProvider>(std::make_shared<Engine::Random>(1), nullptr,
                                                         nullptr),
            wallet.wallet, nullptr);
        // Each start of a chest opening is recorded as a copy of its loot, so the test can count
        // the openings as well as compare what they held.
        presenting = chests->StartOpenEvent().Subscribe(
            [this](Bowfolk::ChestType, const Bowfolk::LootResult& loot, Bowfolk::ChestOpenSource) {
                presented.push_back(loot);
            });
        container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        container.Bind<Bowfolk::Loader::ContentLoader>().FromInstance(contents);
        container.Bind<IslandsCollection>().FromInstance(islands);
        container.Bind<GameStagesSave>().FromInstance(stages);
        container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet.wallet);
        container.Bind<Thornvale::Wallet::CurrencyFactory>().FromInstance(wallet.currencies);
        container.Bind<Bowfolk::ChestOpeningCoordinator>().FromInstance(chests);
        container.Bind<Bowfolk::ChestOpeningUIActor>().FromInstance(
            std::make_shared<Bowfolk::ChestOpeningUIActor>(chests, nullptr));
        // Takes the same saves, levels and wallet that the fixture holds, so the test can read the
        // effects of a claim straight from the fixture's members.
        container.Bind<SwitchIslandsService>().FromInstance(std::make_shared<SwitchIslandsService>(
            levels, nullptr, contents, wallet.wallet, economy, balance, stages, progress, wallet.prefs));
    }
    ~NewLandWorld() { Engine::Log::SetConsoleEnabled(true); }

    // The map scene after the last level of `pack` - 1 was won: new-land mode while the land is
    // not claimed, the lands around it preloaded as the level controller preloads them.
    IslandsMap* OpenMap(int pack) {
        // For pack 1 this is level 10, the one after levels 0 to 9 of pack 0. The level is set
        // before the collection is set up again, so the set-up runs with the new level in place.
        levels->SetCurrentLevel(pack * 10);
        levels->Setup(collection);
        for (int p = pack - 2; p <= pack; ++p) contents->Load(islands->GetIslandName(p));
        world.RunUntil(
            [&] {
                // The map is instantiated only after the wait for all three island templates. For
                // pack 1 the loop asks for indices -1, 0 and 1, so GetIslandName has to answer an
                // index below zero too.
                for (int p = pack - 2; p <= pack; ++p)
                    if (!contents->GetTemplateSync(islands->GetIslandName(p))) return false;
                return true;
            },
            10);
        Engine::InstantiateOptions options;
        // Objects made from a template get their dependencies through this hook, which hands the
        // new root to the container.
        options.inject = [this](Engine::GameObject& root) { container.InjectGameObject(root); };
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Test/Map", options);
        // A template that fails to instantiate gives a null map instead of a crash here, and the
        // test's ASSERT_NE on the result reports it.
        IslandsMap* map =
            root ? root->transform().Find("IslandsMap")->gameObject().GetComponent<IslandsMap>() : nullptr;
        world.Step(2);  // the map starts and seizes the conquered island
        return map;
    }

    // The new-land screen of the map, made and set up as the map sets it up.
    void SetUpNewLandScreen(IslandsMap& map) {
        // The map exists only after OpenMap, so it is bound here and not in the constructor. The
        // binding has to come before InjectGameObject, which gives the screen its dependencies,
        // and Setup comes last because it uses them.
        container.Bind<IslandsMap>().FromInstance(map);
        Engine::GameObject* object = world.CreateGameObject("UINewLandUnlockedScreen");
        UINewLandUnlockedScreen* screen = object->AddComponent<UINewLandUnlockedScreen>();
        container.InjectGameObject(*object);
        screen->Setup();
    }

    // The tests compare this with an amount read earlier, so they do not depend on what the wallet
    // starts with.
    int32_t Gold() { return wallet.wallet->GetAmountOf<Thornvale::Wallet::Gold>().Value(); }
    int32_t Gems() { return wallet.wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value(); }
};

TEST(UINewLandUnlockedScreen,
     TheClaimAndTheIslandChestAreWholeInOneFramesSaveAndTheChestScreenShowsThePaidLoot) {
    NewLandWorld w;
    // Both values are set before the map opens. The flag makes it open in new-land mode, and an
    // army level of 2 makes the reset to 0 visible, since a level that was 0 already would prove
    // nothing.
    w.stages->SetNewLandUnlocked(true);
    w.economy->SetArmyLevel(2);
    IslandsMap* map = w.OpenMap(1);
    ASSERT_NE(map, nullptr);
    // Not being in drag mode is how the new-land mode shows. In drag mode the rest of the test
    // would have no land to claim.
    ASSERT_FALSE(map->dragCameraMode());
    ASSERT_NE(map->CurrentIslandLocation()->Chest(), nullptr);
    const int32_t gold = w.Gold(), gems = w.Gems();

    // At every frame's end: the land claimed (its levels reset and its pack recorded) and its
    // chest paid, or neither, and the frame that has them asks for the save.
    struct FrameEnd {
        bool claimed, paid, saveAsked;
    };
    std::vector<FrameEnd> ends;
    // The watcher is installed before the screen is set up, so the first entry is the end of the
    // first frame after the claim. Installed later, it could miss a half-finished state.
    w.saves->Watch([&](bool saveAsked) {
        // All three signs have to hold together: the unlocked flag dropped, pack 1 recorded as the
        // last pack, and the army level back from 2 to 0.
        const bool claimed =
            !w.stages->NewLandUnlocked() && w.levels->LastPack() == 1 && w.economy->ArmyLevel() == 0;
        // The amounts are compared exactly, so a chest paid twice (300 gold more instead of 150)
        // counts as not paid and fails the checks below.
        const bool paid = w.Gold() == gold + kChestGold && w.Gems() == gems + kChestGems;
        ends.push_back({claimed, paid, saveAsked});
    });
    w.SetUpNewLandScreen(*map);
    ASSERT_TRUE(w.world.RunUntil([&] { return !w.presented.empty(); }, 120))
        << "the chest screen is handed its loot";
    // A few more frames give a repeated handover or a late second payment the chance to show up in
    // the counts below.
    w.world.Step(3);

    // The open clip lasts one second of game time, so more than 30 frame ends before the handover
    // show that the chest screen waited for it and was not opened by the set-up itself.
    ASSERT_GT(ends.size(), 30u) << "the chest screen comes after the open animation";
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame end " << i);
        // Equality alone would also accept frames with neither the claim nor the payment. The next
        // check rules those out, so together they require both in every recorded frame.
        EXPECT_EQ(ends[i].claimed, ends[i].paid);
        EXPECT_TRUE(ends[i].claimed) << "the claim and the chest come in the screen's set-up";
    }
    EXPECT_TRUE(ends.front().saveAsked);
    ASSERT_EQ(w.presented.size(), 1u);
    ASSERT_EQ(w.presented[0].Loots.size(), 2u);
    EXPECT_EQ(w.presented[0].Loots[0].Count, kChestGold);
    EXPECT_EQ(w.presented[0].Loots[1].Count, kChestGems);
    EXPECT_EQ(w.Gold(), gold + kChestGold) << "shown, not paid again";

    // The next start finds the land claimed: the map is a map to drag, and its chest stays shut.
    IslandsMap* again = w.OpenMap(1);
    ASSERT_NE(again, nullptr);
    // The claim cleared the unlocked flag, so the same pack now opens in drag mode, although the
    // current level was set to 10 again.
    EXPECT_TRUE(again->dragCameraMode());
    // Thirty frames leave room for a wrongly started claim, which would raise the gold or add a
    // second entry to `presented`.
    w.world.Step(30);
    EXPECT_EQ(w.Gold(), gold + kChestGold);
    EXPECT_EQ(w.presented.size(), 1u);
}

}  // namespace
