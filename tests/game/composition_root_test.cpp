// The whole game's start-up, as the executable runs it, checked from the top layer that sees
// every other one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/ability_observer.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_currency_balances.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/scene_context.h"
#include "engine/di/type_name.h"
#include "engine/scene/scene_manager.h"
#include "framework/boot/scene_context_component.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "game/game_session.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/saves/saveable.h"
#include "slingshot/flow/slingshot_game_flow_controller.h"
#include "slingshot/gameplay/slingshot_camera_follower.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/boot/boot_test_support.h"

namespace {

// One run of the real game, as the executable starts it, until start-up has completed.
class GameRun {
public:
    // Starts the session in its own temporary directory, so saves from another test cannot change
    // the starting state, and steps it for at most the given number of frames. A failed start
    // leaves the session null and completed() false, so a test has to assert completed() before it
    // touches project() or session().
    explicit GameRun(int frames = 600) {
        Bowfolk::GameSessionOptions options;
        options.runtime.dataDirOverride = data_.path().string();
        options.runtime.assetsDir = TestSupport::DataSource();
        options.runtime.logToFile = false;
        Engine::Log::SetConsoleEnabled(false);
        session_ = Bowfolk::GameSession::Start(std::move(options));
        // The null check comes first, so a session that did not start is not stepped and simply
        // counts as not completed.
        completed_ = session_ && session_->RunUntilStarted(frames);
        Engine::Log::SetConsoleEnabled(true);
    }

    bool completed() const { return completed_; }
    // Dereferences both the session and its project container unchecked, which is why it may be
    // called only after completed() has been asserted.
    Engine::DiContainer& project() { return *session_->project(); }
    Bowfolk::GameSession& session() { return *session_; }
    // Usable in a failure message even when there is no session, the very case in which the
    // message is needed.
    std::string Summary() const { return session_ ? session_->Summary() : "the session did not start"; }

private:
    // Declared before the session, so it is destroyed after it: members go in reverse order, and
    // the directory outlives whatever the session still does in it while closing.
    Engine::Testing::TempDirectory data_;
    std::unique_ptr<Bowfolk::GameSession> session_;
    bool completed_ = false;
};

// Every contract a container binds itself, resolved; the failures by contract.
std::vector<std::string> UnresolvedContracts(Engine::DiContainer& container) {
    std::vector<std::string> failures;
    // Walks what this container binds itself and looks up locally, so a parent's bindings neither
    // hide a gap here nor get blamed on this container.
    for (const std::type_index& contract : container.LocalContracts()) {
        try {
            // Asking for the full set lets a contract with several bindings pass, as ISaveable
            // has, and an empty set is recorded as a failure too.
            if (container.ResolveAllErased(contract, Engine::Lookup::Local).empty())
                failures.push_back(Engine::TypeName(contract) + ": nothing");
        } catch (const std::exception& e) {
            // Caught per contract, so one binding that throws does not hide the failures after it.
            failures.push_back(Engine::TypeName(contract) + ": " + e.what());
        }
    }
    return failures;
}

TEST(CompositionRoot, EveryBindingOfTheGameResolvesAfterStartUp) {
    // Opened before the run is constructed, since start-up happens in the GameRun constructor and
    // its log lines would otherwise be missed.
    Engine::LogCapture capture;
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    // Comparing with an empty list, not checking empty(), makes a failure print the contracts and
    // their reasons.
    EXPECT_EQ(UnresolvedContracts(run.project()), std::vector<std::string>{});
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "Bowfolk::BowfolkInstaller::Initializer"))
        << "the game's module initializer ran in the module step";
    // Checked last, so problems logged while the contracts were being resolved count as well as
    // those from start-up.
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

// Steps the run's world until the scene is loaded and one frame more; false when it never is.
bool RunUntilLoaded(GameRun& run, const std::string& name) {
    Engine::World& world = run.session().world();
    // A reference, not a copy: the predicate below has to see the list change as scenes come and
    // go.
    const auto& scenes = run.session().runtime().loadedScenes();
    Engine::Log::SetConsoleEnabled(false);
    const bool loaded =
        world.RunUntil([&] { return std::find(scenes.begin(), scenes.end(), name) != scenes.end(); }, 120);
    // Stepped whether or not the scene arrived; the result was already taken, so this frame cannot
    // change it.
    world.Step(1);
    Engine::Log::SetConsoleEnabled(true);
    return loaded;
}

// The container of the loaded scene's context; null when it has none or it did not run.
Engine::DiContainer* SceneContainer(Engine::World& world) {
    auto* context = world.FindObjectOfType<Bowfolk::SceneContextComponent>();
    // Two checks, because the component can be in the scene while its context has not been
    // created.
    return context && context->context() ? &context->context()->container() : nullptr;
}

// What every scene of the game binds: all its contracts resolve, its own sound manager (the one
// the world's effects play through), its vibrations and its screens.
void ExpectTheSceneServices(Engine::World& world, Engine::DiContainer& scene) {
    EXPECT_EQ(UnresolvedContracts(scene), std::vector<std::string>{});
    auto sound = scene.Resolve<Bowfolk::SoundManager>();
    EXPECT_EQ(sound.get(), world.Find("SoundManager")->GetComponent<Bowfolk::SoundManager>());
    // The third route to the same object, after the container and the name lookup. After a change
    // of scene, an Instance still pointing at the previous scene's manager would fail here.
    EXPECT_EQ(Bowfolk::SoundManager::Instance(world), sound.get());
    EXPECT_NE(scene.TryResolve<Bowfolk::TapticManager>(), nullptr);
    EXPECT_NE(scene.TryResolve<Thornvale::UI::UIController>(), nullptr);
}

TEST(CompositionRoot, StartUpEndsInTheFirstBattleWhoseSceneInstallerBindsItsObjects) {
    Engine::LogCapture capture;
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    Engine::World& world = run.session().world();
    // Completed start-up is not taken as proof that the battle scene is in, so the scene is waited
    // for separately.
    ASSERT_TRUE(RunUntilLoaded(run, "Main")) << run.Summary();
    Engine::DiContainer* container = SceneContainer(world);
    ASSERT_NE(container, nullptr) << "the battle scene's context ran";
    Engine::DiContainer& scene = *container;
    ExpectTheSceneServices(world, scene);
    EXPECT_NE(scene.TryResolve<Bowfolk::AbilityObserver>(), nullptr);
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

// The mode's scene replaces the battle's: its own sound manager serves the shot's and the landing's
// sounds, and its installer binds the scene's objects.
TEST(CompositionRoot, TheSlingshotSceneInstallerBindsTheScenesObjectsAndItsSoundManagerServesTheMode) {
    Engine::LogCapture capture;
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    Engine::World& world = run.session().world();
    // The battle has to be loaded first, so that the next step really replaces one scene with
    // another and does not merely open the first.
    ASSERT_TRUE(RunUntilLoaded(run, "Main")) << run.Summary();
    // The call only requests the load; the frames stepped by the wait below carry it out.
    world.GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync("Slingshot", Engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntilLoaded(run, "Slingshot")) << run.Summary();
    // Taken after the switch, since a container fetched earlier would be the battle scene's.
    Engine::DiContainer* container = SceneContainer(world);
    ASSERT_NE(container, nullptr) << "the slingshot scene's context ran";
    Engine::DiContainer& scene = *container;
    ExpectTheSceneServices(world, scene);
    EXPECT_EQ(scene.Resolve<SlingshotGame::SlingshotShooter>().get(),
              world.Find("Shooter")->GetComponent<SlingshotGame::SlingshotShooter>());
    EXPECT_EQ(scene.Resolve<SlingshotGame::SlingshotShootTrajectory>().get(),
              world.Find("Trajectory/CurrentPath")->GetComponent<SlingshotGame::SlingshotShootTrajectory>());
    EXPECT_NE(scene.TryResolve<SlingshotGame::SlingshotCameraFollower>(), nullptr);
    EXPECT_NE(scene.TryResolve<SlingshotGame::SlingshotGameFlowController>(), nullptr);
    EXPECT_NE(scene.TryResolve<SlingshotGame::SlingshotGameSettings>(), nullptr);
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST(CompositionRoot, TheSaveComponentsComeInTheirFixedOrder) {
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    std::vector<std::string> order;
    for (const auto& saveable : run.project().ResolveAll<Thornvale::Saves::ISaveable>()) {
        // Dereferencing gives typeid the dynamic type, so the list shows the concrete classes and
        // not the interface they were resolved by.
        const std::string name = Engine::TypeName(typeid(*saveable));
        // Keeps what follows the last scope mark: Thornvale::Bowfolk::Save::BalanceSave becomes
        // BalanceSave.
        order.push_back(name.substr(name.rfind("::") + 2));
    }
    // The comparison covers order and number together. A new save component has to be entered at
    // the place where it is resolved, as one inserted early shifts those behind it.
    const std::vector<std::string> expected{
        "AdDailyRewardSave",
        "AdsSave",
        "BalanceSave",
        "EconomySave",
        "GameProgressSave",
        "GameStagesSave",
        "GodsSave",
        "HeroesSave",
        "ProposalsSave",
        "NotificationPermissionSave",
        "RateUsSave",
        "SettingsSave",
        "StarterPackSave",
        "PlayerPrefsMutator",
        "FeatureUnlockSave",
        "LevelService",
        "GameTimersManager",
        "HeroCageSave",
        "PlayerStatsService",
        "DailyRewards",
        "SkinsService",
        "PlayerProfiler",
        "SlingshotUpgradesService",
        "SlingshotJetpackService",
        "SlingshotLevelProvider",
        "LevelStateSaver",
        "SlingshotLevelProgressService",
        "SlingshotGameStatistics",
        "PurchaseRecordBook",
        "ForceUpdateSave",
    };
    EXPECT_EQ(order, expected);
}

TEST(CompositionRoot, GameTimersSettingsComeFromTheSettingsFolder) {
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    auto timers = run.project().Resolve<Bowfolk::Settings::GameTimersSettings>();
    ASSERT_NE(timers, nullptr);
    // Fatal on a mismatch, because the next line indexes the first entry.
    ASSERT_EQ(timers->Setups().size(), 1u) << "the asset's list, not the empty default";
    EXPECT_EQ(timers->Setups()[0].Minutes, 60);
}

TEST(CompositionRoot, TheWalletStartsWithTheAuthoredBalancesAndServesTheCountersWithoutWriting) {
    GameRun run;
    ASSERT_TRUE(run.completed()) << run.Summary();
    auto wallet = run.project().Resolve<Thornvale::Wallet::IWallet>();
    auto counters = run.project().Resolve<Thornvale::UI::ICurrencyBalances>();
    // The two contracts are separate interfaces, so the wallet is cross-cast before the addresses
    // are compared. Equality means one object serves both, and the counters cannot drift from the
    // wallet.
    EXPECT_EQ(dynamic_cast<Thornvale::UI::ICurrencyBalances*>(wallet.get()), counters.get());
    EXPECT_EQ(counters->GetAmountOf("Gold"), 200);
    EXPECT_EQ(counters->LogoOf("Gem"), "icon_gem");
    // The exact string pins the order of the currencies and that those at zero are listed too.
    EXPECT_EQ(
        run.session().WalletSummary(),
        "wallet: Gold 200, Gem 20, Davizer 0, Zeus 0, Ares 0, Ymir 0, SlingshotTicket 0, SlingshotCoin 0");
    // Comes after the amounts, the logo and the summary have been read, so a read that stored its
    // default would be caught here.
    EXPECT_FALSE(run.session().runtime().prefs().HasKey("G_PlayerMoney")) << "reading writes nothing";
}

}  // namespace
