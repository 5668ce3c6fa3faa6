/*
 * Builds a battle world in memory, over content files written to a temporary directory, so that
 * tests can run the level code frame by frame. The LevelWorld constructor writes the assets, wires
 * the shared services to one another and binds them in the project container. OpenBattle then
 * picks the level and makes a child container with the sides, the ground and the Level, and
 * RunUntilReady steps frames until the set-up finishes or stops. Services and saves are shared by
 * the battles opened on one LevelWorld, so their state carries over. RecordSignals hears only what
 * fires after it is called, so call it before the frames of interest.
 */
#pragma once
// A battle scene built in code for the level and side tests: the application-wide services a
// level uses (level service, controller, content loader, holders, saves, stand-ins) in a
// project container, and in a scene container below it the two sides and the Level, made the way
// a scene makes its objects (injected, then woken). Contents are small templates in a fresh asset
// directory: each castle a one-box castle, each theme a bare theme.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_bindings.h"
#include "battle/level/level.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/level/level_service.h"
#include "battle/level/player_castle_holder.h"
#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#include "battle/level/theme_holder.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/tutorials_settings.h"
#include "collection/contracts/i_statues_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/game_signals.h"
#include "framework/ui/content_loader.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/contracts/i_proposal_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_menu_tutorial_service.h"
#include "tests/battle/level/banner_recording_advertiser.h"
#include "tests/battle/level/level_test_support.h"

namespace BattleTestSupport {

// A castle content whose castle is one module, a 4 x 6 x 4 box standing on the content's root.
inline std::string BoxCastleTemplate(const std::string& name) {
    // The keep's centre at y 3 with a height of 6 makes it span y 0 to 6; change the two together
    // or the box sinks or floats. The name is pasted into the JSON unescaped, so it must hold no
    // quotes or backslashes.
    return R"({ "name": ")" + name +
           R"(", "components": [ { "type": "LevelContent", "fields": { "castle": "Castle" } } ],
               "children": [ { "name": "Castle", "components": [ { "type": "Castle" } ], "children": [ { "name": "Keep",
                 "transform": { "position": { "x": 0, "y": 3, "z": 0 }, "scale": { "x": 4, "y": 6, "z": 4 } },
                 "components": [ { "type": "MeshFilter", "fields": { "mesh": "Cube" } },
                                 { "type": "MeshRenderer" }, { "type": "BoxCollider" },
                                 { "type": "CastleModule" } ] } ] } ] })";
}

// A theme content laid from the game's own Meadow ground pieces.
inline std::string GroundedThemeTemplate(const std::string& name) {
    // The three segment values are asset keys without ".json". The LevelWorld constructor copies
    // files of the same names into the asset directory, so a piece named here has to be in that
    // list as well.
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Theme", "fields": {
        "groundSegmentsSetting": { "horizontalSegment": "Levels/Themes/Meadow/GroundFlat",
            "upSegment": "Levels/Themes/Meadow/GroundUp", "downSegment": "Levels/Themes/Meadow/GroundDown" } } } ] })";
}

// Answers the main menu's questions as a test sets them, and counts the offer requests.
struct FakeMenuServices final : Bowfolk::IMenuTutorialService,
                                Bowfolk::IFeatureUnlockService,
                                Bowfolk::IProposalController {
    // With all three flags false, the menu reports no tutorial, no unlock and no slingshot offer;
    // a test switches on just what it needs.
    bool tutorial = false;
    bool unlocks = false;
    bool slingshot = false;
    int proposalRequests = 0;
    bool TutorialsIsNeeded() const override { return tutorial; }
    bool TryShowTutorials() override { return false; }
    void ShowStatueGodsTutorial() override {}
    void AddGodsTutorialTokens() override {}
    bool HasPendingUnlocks() const override { return unlocks; }
    bool ShouldShowSlingshotProposal() const override { return slingshot; }
    // Counts the request, then answers that nothing was shown: the screen comes back null together
    // with false.
    bool TryToShowNextProposal(Thornvale::UI::UIScreen*& screen) override {
        ++proposalRequests;
        screen = nullptr;
        return false;
    }
};

// The order of the members matters, since they are destroyed in reverse: the subscriptions go
// first, then the list their handlers write to, then the scene containers, the services, and at
// last the project container, the world and the asset directory they were set up over.
class LevelWorld {
public:
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::DiContainer project;
    // The latest battle scene's container; earlier ones stay for their objects' lives.
    Engine::DiContainer* scene = nullptr;
    // Built from `world`, which therefore has to be declared above it.
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(world);
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Bowfolk::LevelCollection> collection = std::make_shared<Bowfolk::LevelCollection>();
    std::shared_ptr<Bowfolk::LevelController> controller = std::make_shared<Bowfolk::LevelController>();
    std::shared_ptr<Bowfolk::ThemeHolder> themes = std::make_shared<Bowfolk::ThemeHolder>();
    std::shared_ptr<Bowfolk::PlayerCastleHolder> castles = std::make_shared<Bowfolk::PlayerCastleHolder>();
    std::shared_ptr<Bowfolk::TutorialsSettings> tutorials = std::make_shared<Bowfolk::TutorialsSettings>();
    std::shared_ptr<Bowfolk::BannerRecordingAdvertiser> advertiser =
        std::make_shared<Bowfolk::BannerRecordingAdvertiser>();
    std::shared_ptr<FakeMenuServices> menu = std::make_shared<FakeMenuServices>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages =
        std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> progress =
        std::make_shared<Thornvale::Bowfolk::Save::GameProgressSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balance =
        std::make_shared<Thornvale::Bowfolk::Save::BalanceSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads =
        std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balanceConfig =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    // These four are filled by OpenBattle and point at the latest battle's objects; a second
    // OpenBattle replaces them.
    Engine::Ref<Bowfolk::Level> level;
    Engine::Ref<Bowfolk::PlayerController> player;
    Engine::Ref<Bowfolk::AIController> ai;
    Engine::Ref<Bowfolk::Ground> ground;

    // Packs named "P0", "P1"... of `levelsPerPack` levels; their contents are written (those in
    // `missing` left out).
    explicit LevelWorld(int packs = 2, int levelsPerPack = 3, const std::vector<std::string>& missing = {}) {
        // The console stays quiet for as long as this object lives; the destructor turns it on
        // again.
        Engine::Log::SetConsoleEnabled(false);
        UseAssets(world, project, assets.path());
        for (int p = 0; p < packs; ++p) {
            // Levels are numbered through the packs: with the default two packs of three, level 4
            // is the second level of "P1", at index 4 - 3 = 1.
            collection->LevelPacks.push_back(MakePack("P" + std::to_string(p), levelsPerPack));
            Write(collection->LevelPacks.back(), missing);
        }
        // The shipped ground pieces, with the physics material their colliders name.
        for (const char* piece : {"Levels/Themes/Meadow/GroundFlat", "Levels/Themes/Meadow/GroundUp",
                                  "Levels/Themes/Meadow/GroundDown", "PhysicsMaterials/Ground"}) {
            // Each file keeps its relative path, so its key resolves just as it does in the source
            // assets. The parent directory is made first because copy_file does not create
            // directories.
            const std::filesystem::path relative = std::filesystem::path(std::string(piece) + ".json");
            std::filesystem::create_directories((assets.path() / relative).parent_path());
            std::filesystem::copy_file(TestSupport::DataSource() / relative, assets.path() / relative,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The key is set even when "Tutorial" is listed in `missing`: the settings then name a
        // castle that has no file, which is how a test gets a tutorial castle that cannot load.
        tutorials->BeginingTutorialContent = "Tutorial";
        if (std::find(missing.begin(), missing.end(), "Tutorial") == missing.end())
            assets.Write("Tutorial.json", BoxCastleTemplate("Tutorial"));
        // A first castle building is not shown unless a test asks for it.
        stages->SetFirstLevelCastleBuildingShowed(true);

        // The signals are declared before any service below is handed the project bus.
        Bowfolk::DeclareMainGameSignals(project.signalBus());
        levels->UseSignalBus(project.Resolve<Engine::SignalBus>());
        controller->Use(world, levels, contents, collection, stages);
        controller->UseBalanceSave(balance);
        // Use comes before Initialize, which takes no arguments and has only the world, bus and
        // loader handed over here to work with. The castle holder below follows the same order.
        themes->Use(world, project.Resolve<Engine::SignalBus>(), contents);
        themes->Initialize();
        castles->Use(world, project.Resolve<Engine::SignalBus>());
        castles->Initialize();
        // The bindings hand out the very objects held as members, so a test that changes `stages`,
        // `balance` or `menu` changes what the injected code reads.
        project.Bind<Bowfolk::Loader::ContentLoader>().FromInstance(contents);
        project.Bind<Bowfolk::LevelService>().FromInstance(levels);
        project.Bind<Bowfolk::LevelController>().FromInstance(controller);
        project.Bind<Bowfolk::ThemeHolder>().FromInstance(themes);
        project.Bind<Bowfolk::PlayerCastleHolder>().FromInstance(castles);
        project.Bind<Bowfolk::TutorialsSettings>().FromInstance(tutorials);
        project.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        // One object answers for three interfaces, so a test sets them all through `menu`.
        project.Bind<Bowfolk::IMenuTutorialService>().FromInstance(menu);
        project.Bind<Bowfolk::IFeatureUnlockService>().FromInstance(menu);
        project.Bind<Bowfolk::IProposalController>().FromInstance(menu);
        project.Bind<Thornvale::Bowfolk::Save::GameStagesSave>().FromInstance(stages);
        project.Bind<Thornvale::Bowfolk::Save::GameProgressSave>().FromInstance(progress);
        project.Bind<Thornvale::Bowfolk::Save::BalanceSave>().FromInstance(balance);
        project.Bind<Thornvale::Bowfolk::Save::AdsSave>().FromInstance(ads);
        project.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balanceConfig);
        Bowfolk::BindLevelProvider(project);
    }
    ~LevelWorld() { Engine::Log::SetConsoleEnabled(true); }
    // The signal handlers capture `this` and the services are wired to this object's world, so a
    // copy would still work on the original. Deleting the copies also leaves the class without
    // implicit moves.
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    // Writes a file for the pack's theme and for each castle it names. `missing` holds content
    // keys without ".json"; a key listed there gets no file while the pack goes on naming it, so
    // loading it fails.
    void Write(const Bowfolk::LevelPack& pack, const std::vector<std::string>& missing) {
        auto write = [&](const std::string& key, const std::string& text) {
            if (std::find(missing.begin(), missing.end(), key) == missing.end())
                assets.Write(key + ".json", text);
        };
        write(pack.theme, GroundedThemeTemplate(pack.theme));
        for (const auto& key : pack.playerCastleCollection.castlePrefabs) write(key, BoxCastleTemplate(key));
        for (const auto& key : pack.enemyCastleCollection.castlePrefabs) write(key, BoxCastleTemplate(key));
    }

    // Makes the battle scene's objects for the current level; the Level starts on the next frame.
    void OpenBattle(int currentLevel) {
        // Set before any object is made, so that whatever reads the current level while being
        // injected or woken sees the new one.
        levels->SetCurrentLevel(currentLevel);
        // A child of the project container, so scene objects can also be given the shared
        // services. Containers are held by unique_ptr so that `scene` stays valid when the vector
        // grows.
        scenes_.push_back(std::make_unique<Engine::DiContainer>(&project));
        scene = scenes_.back().get();
        scene->SetWorld(world);
        player = Make<Bowfolk::PlayerController>("PlayerController");
        ai = Make<Bowfolk::AIController>("AIController");
        ground = Make<Bowfolk::Ground>("Ground");
        level = Make<Bowfolk::Level>("Level");
        // The sides reach the Level as the scene installer binds it for them.
        scene->Bind<Bowfolk::IBattleLevel>().FromInstance(*level.Get());
        scene->Bind<Bowfolk::Presentation::LevelPresentationController>().AsSingle();
        // Two separate passes: every object is injected before the first one wakes, so none meets
        // a neighbour still without its dependencies. The player controller, made first, can still
        // be given the Level made last, because all bindings are in place by now.
        for (Engine::GameObject* root : roots_) scene->InjectGameObject(*root);
        for (Engine::GameObject* root : roots_) world.ReleaseLifecycle(*root);
        // Emptied so that the next OpenBattle does not inject and wake these objects a second
        // time.
        roots_.clear();
    }

    // Frames until LevelReadyToStart (or the set-up stopped), at most `frames`.
    bool RunUntilReady(int frames = 600) {
        // A stopped set-up also ends the wait, which spares the remaining frames; the second
        // readyToStart() then turns that case into false. The check of level.Get() keeps the
        // condition from touching a null Level before OpenBattle.
        return world.RunUntil(
                   [this] { return level.Get() && (level->readyToStart() || level->setupStopped()); },
                   frames) &&
               level->readyToStart();
    }

    // The signals of the battle, by name, in firing order, from the moment this is called.
    std::vector<std::string>& RecordSignals() {
        // Call it once for each LevelWorld: a second call subscribes again, and each signal is
        // then listed twice. The returned reference is to the live list, which keeps growing as
        // frames run.
        Engine::SignalBus& bus = project.signalBus();
        // The handler keeps the pointer and not a copy of the name, which holds because each name
        // passed below is a string literal.
        auto add = [this](const char* name) { return [this, name] { signals_.push_back(name); }; };
        subscriptions_.push_back(
            bus.Subscribe<Bowfolk::Signals::LevelReadyToStart>(add("LevelReadyToStart")));
        subscriptions_.push_back(bus.Subscribe<Bowfolk::Signals::LevelStarted>(add("LevelStarted")));
        subscriptions_.push_back(bus.Subscribe<Bowfolk::Signals::TurnBegin>(add("TurnBegin")));
        subscriptions_.push_back(
            bus.Subscribe<Bowfolk::Signals::StartEntryPopupsChain>(add("StartEntryPopupsChain")));
        subscriptions_.push_back(
            bus.Subscribe<Bowfolk::Signals::TurnEnd>([this](const Bowfolk::Signals::TurnEnd& s) {
                // A turn that ends with the level in any state other than InProgress is listed as
                // "TurnEnd(ended)", so a test can tell the closing turn from the ones before it.
                signals_.push_back(s.State() == Bowfolk::Signals::LevelState::InProgress ? "TurnEnd"
                                                                                         : "TurnEnd(ended)");
            }));
        return signals_;
    }

private:
    // Creates the object with its lifecycle held back and binds its component under its own type
    // in the current scene container, so `scene` must be set first. OpenBattle injects and
    // releases it later.
    template <typename T>
    Engine::Ref<T> Make(const char* name) {
        Engine::GameObjectOptions options;
        options.deferLifecycle = true;
        Engine::GameObject* object = world.CreateGameObject(name, std::move(options));
        T* component = object->AddComponent<T>();
        scene->Bind<T>().FromInstance(*component);
        roots_.push_back(object);
        return Engine::Ref<T>(component);
    }

    std::vector<std::unique_ptr<Engine::DiContainer>> scenes_;
    // Objects waiting to be injected and woken; filled by Make and empty again once OpenBattle
    // returns.
    std::vector<Engine::GameObject*> roots_;
    std::vector<std::string> signals_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace BattleTestSupport
