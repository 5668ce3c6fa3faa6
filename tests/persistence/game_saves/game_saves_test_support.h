/*
 * Fills a preferences store with old progress, checks that the save components took it over, and
 * starts those components in a small container without the real save module. WriteOldProgress and
 * ExpectOldProgress are a pair: an entry changed in one needs its counterpart changed in the
 * other. The check reaches the components only through the run's Get, so it serves the rig here as
 * well as a complete boot. The rig shares its fakes with the container, so a test can steer them
 * and read them after the start. Whatever the start itself depends on must be passed to the rig's
 * constructor, which runs the installers before it returns.
 */
#pragma once
// Shared pieces of the game save components' tests: a world whose application container holds
// the game's save components with a counting save scheduler and a hero and god roster.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/datetime/time_zone.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "framework/boot/initialization_completed.h"
#include "framework/services/i_application_events_tracker.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/game_saves_installer.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/saveable_registry.h"
#include "tests/engine/di/lambda_installer.h"

namespace GameSaveTests {

// Counts save requests.
class CountingScheduler final : public Thornvale::Saves::ISaveScheduler {
public:
    // Nothing is written; a test compares the count before and after a change to see whether the
    // change asked for a save.
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// The heroes' settings as the save records see them.
class FakeHeroes final : public Thornvale::Bowfolk::Save::IHeroArchetypes {
public:
    // Handed out by reference, so a later change to the list is visible to whoever asks again. The
    // rig fills it before the components start.
    std::vector<Thornvale::Bowfolk::Save::HeroArchetype> archetypes;
    const std::vector<Thornvale::Bowfolk::Save::HeroArchetype>& AllHeroesArchetypes() const override {
        return archetypes;
    }
};

// The gods' collection as the save records see it.
class FakeGods final : public Thornvale::Bowfolk::Save::IGodAssets {
public:
    // The rig gives no gods of its own, so this list is empty during its start; a test can add
    // entries through the shared object afterwards.
    std::vector<Thornvale::Bowfolk::Save::GodAsset> gods;
    const std::vector<Thornvale::Bowfolk::Save::GodAsset>& GodAssets() const override { return gods; }
};

// The app's pause, focus and quit notifications, raised by the test, and its focus now.
class FakeApplicationEvents final : public Thornvale::Utils::IApplicationEventsTracker {
public:
    // Each subscription goes to its matching event, and the connection is handed to the
    // subscriber, who decides how long to keep it.
    Engine::Connection SubscribeApplicationPause(std::function<void(bool)> h) override {
        return pause.Subscribe(std::move(h));
    }
    Engine::Connection SubscribeApplicationQuitting(std::function<void()> h) override {
        return quitting.Subscribe(std::move(h));
    }
    Engine::Connection SubscribeApplicationFocus(std::function<void(bool)> h) override {
        return focus.Subscribe(std::move(h));
    }
    bool IsFocused() const override { return focused; }
    // The app gains or loses the focus.
    void SetFocus(bool has) {
        // The flag changes before the event is raised, so a handler that calls IsFocused sees the
        // same state as its argument.
        focused = has;
        focus.Invoke(has);
    }
    // Set directly, this changes the state without notifying anyone, which is how the rig chooses
    // the focus at start.
    bool focused = true;
    Engine::Event<bool> pause;
    Engine::Event<> quitting;
    Engine::Event<bool> focus;
};

// When the old progress below was last shown a proposal: a packed UTC date.
inline const Engine::DateTime kOldProposalTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc);

// Old key-value progress with a value of its own under every key the first save reads, for a hero
// "Archer" and a god "Sea"; a few flags hold other numbers than 1 and so read as false.
inline void WriteOldProgress(Engine::Prefs& prefs, int32_t levelsPlayed = 12) {
    // This entry decides whether the rest counts: with the default of 12 the old progress is taken
    // over, while a test that passes 0 gets a fresh start despite all the keys below.
    prefs.SetInt("G_LevelsPlayed", levelsPlayed);
    // clang-format off
    const std::pair<const char*, int32_t> ints[] = {
        {"G_GearLevel", 2}, {"G_ArmyLevel", 3}, {"G_CastleLevel", 4}, {"G_BombsAbility", 5},
        {"G_ArmyAbility", 6}, {"G_PigAbility", 7}, {"G_MeteorAbility", 8}, {"G_CastleBuff", 9},
        {"G_HeroBuff", 10}, {"G_DoubleGoldBuff", 11}, {"G_WinsUnilDifficultyUps", 2},
        {"G_PlayerLevelUps", 4}, {"G_LevelAttempt", 2}, {"NeedBuildCastle", 1}, {"G_LastGameWin", 2},
        {"G_RateUsUsed", 1}, {"G_RateUsShowCount", 3}, {"G_CountAdAbility", 2}, {"G_NoAdsBought", 1},
        {"C_ShopDayOpened", 200}, {"DailyRewardChainIndex", 1}, {"DailyRewardClaimedCount", 5},
        {"DailyRewardIndex", 4}, {"Taptic", -1}, {"G_ProposalUps", 3}, {"G_NextProposalPopup", 2},
        {"G_DebugProposal", 1}, {"G_LastProposalForcedOnLevel", 9}, {"FirstLevelCastleBuildingShowed", 1},
        {"ChestDestroyed", 0}, {"TrollAdWatched", 2}, {"HeroScreenTutor", 3}, {"NewLandUnlocked", 1},
        {"FastRestart", 5}, {"TimerOn", 1}, {"C_HeroBuyingSource", 2}, {"GodsTutorialShowed", 1},
        {"SelectedGodIndex", 2}, {"ArcherLevel", 4}, {"ArcherBought", 1}, {"ArcherEquipIndex", 0},
        {"ArcherBoughtLevel", 6}, {"ArcherBalloonFirstShowed", 1}, {"ArcherAdWatched", 0},
        {"ArcherTimerOn", 1}, {"G_ArcherForceToShowProposal", 1}, {"ArcherAdViewsCount", 3},
        {"SeaLevel", 3}};
    // These fractions are exact in binary floating point, so the check can compare them with plain
    // equality after they have been stored and read back.
    const std::pair<const char*, float> floats[] = {
        {"G_CachedPlayerPower", 12.5f}, {"G_DifficultyPower", 3.25f}, {"SFXVol", 0.5f},
        {"MusicVol", 0.0f}, {"AmbientVol", 0.75f}};
    // clang-format on
    for (const auto& [key, value] : ints) prefs.SetInt(key, value);
    for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
    // Month first, then day: this text is expected back as 7 March 2024, 09:05. A day of 12 or
    // less would also parse the other way round, so the check on the date catches swapped fields.
    prefs.SetString("G_NextRateUsShowTime", "3/7/2024 09:05");
    prefs.SetString("G_NextDailyProposalTime", "3/8/2024 21:05");
    // Unlike the two dates above, this one is stored as the decimal text of the packed 64-bit
    // date.
    prefs.SetString("LastProposalPopupShowedTime",
                    std::to_string(kOldProposalTime.ToBinary(Engine::TimeZone::Utc())));
    // A text that is not a date, to exercise the fallback: the check expects the minimum date for
    // it.
    prefs.SetString("LastBuyTrollTime", "null");
}

// Checks that every component took the old progress that WriteOldProgress wrote; `run.Get<T>()`
// gives the component of a type, so a rig and a whole run are checked alike.
template <typename Run>
void ExpectOldProgress(Run& run) {
    using namespace Thornvale::Bowfolk::Save;
    using Engine::DateTime;
    // The word template is required because the type of run is itself a template parameter;
    // without it the angle bracket would be read as a comparison.
    const auto economy = run.template Get<EconomySave>();
    EXPECT_EQ(economy->GearLevel(), 2);
    EXPECT_EQ(economy->ArmyLevel(), 3);
    EXPECT_EQ(economy->CastleLevel(), 4);
    // The old progress holds no entry for this level, so 0 is what a moved record gets for a
    // missing key.
    EXPECT_EQ(economy->KillRewardLevel(), 0);
    EXPECT_EQ(economy->BombCount(), 5);
    EXPECT_EQ(economy->ArmyAbilityCount(), 6);
    // Also without an old entry. The 0 differs from a fresh record, which starts with 1, so a
    // component that skipped the move would fail here.
    EXPECT_EQ(economy->DoublingArrowsCount(), 0);
    EXPECT_EQ(economy->PigCount(), 7);
    EXPECT_EQ(economy->MeteorCount(), 8);
    EXPECT_EQ(economy->CastleBuffCount(), 9);
    EXPECT_EQ(economy->HeroBuffCount(), 10);
    EXPECT_EQ(economy->DoubleGoldBuffCount(), 11);

    const auto balance = run.template Get<BalanceSave>();
    EXPECT_EQ(balance->WinsUntilDifficultyUps(), 2);
    EXPECT_EQ(balance->CachedPlayerPower(), 12.5f);
    EXPECT_EQ(balance->DifficultyPower(), 3.25f);
    EXPECT_EQ(balance->PlayerLevelUps(), 4);
    EXPECT_EQ(balance->LevelAttempt(), 2);

    const auto progress = run.template Get<GameProgressSave>();
    // Flags are stored as numbers and only 1 counts as set: this entry holds 1, the next one 2.
    EXPECT_TRUE(progress->NeedBuildCastle());
    EXPECT_FALSE(progress->LastGameWin()) << "a flag holding 2 is not set";

    const auto rateUs = run.template Get<RateUsSave>();
    EXPECT_TRUE(rateUs->RateUsUsed());
    EXPECT_EQ(rateUs->RateUsShowCount(), 3);
    // Written as "3/7/2024 09:05"; the seconds, absent from the text, become 0.
    EXPECT_EQ(rateUs->NextRateUsShowTime(), DateTime(2024, 3, 7, 9, 5, 0));

    const auto ads = run.template Get<AdsSave>();
    EXPECT_TRUE(ads->NoAdsBought());
    EXPECT_EQ(ads->ShopDayOpened(), 200);
    EXPECT_EQ(ads->CountAdAbility(), 2);

    const auto daily = run.template Get<AdDailyRewardSave>();
    EXPECT_EQ(daily->DailyRewardChainIndex(), 1);
    EXPECT_EQ(daily->DailyRewardClaimedCount(), 5);
    EXPECT_EQ(daily->DailyRewardIndex(), 4);
    EXPECT_EQ(daily->NextDailyProposalTime(), DateTime(2024, 3, 8, 21, 5, 0));

    const auto settings = run.template Get<SettingsSave>();
    EXPECT_EQ(settings->SFXVol(), 0.5f);
    // A stored 0 must survive as silence and not be taken for a missing value, which would bring
    // back the default.
    EXPECT_EQ(settings->MusicVol(), 0.0f);
    EXPECT_EQ(settings->AmbientVol(), 0.75f);
    // The entry is a plain number, not a flag, so -1 comes through unchanged.
    EXPECT_EQ(settings->Taptic(), -1);

    const auto proposals = run.template Get<ProposalsSave>();
    // Goes through the packed form and back, unlike the rate-us and daily dates, which are parsed
    // from text.
    EXPECT_EQ(proposals->LastProposalPopupShowedTime(), kOldProposalTime);
    EXPECT_EQ(proposals->ProposalUps(), 3);
    EXPECT_EQ(proposals->NextProposalPopup(), 2);
    EXPECT_EQ(proposals->DebugProposal(), 1);
    EXPECT_EQ(proposals->LastProposalForcedOnLevel(), 9);
    // There is no old entry for this flag, so it stays unset.
    EXPECT_FALSE(proposals->HasEnteredSlingshot());

    const auto stages = run.template Get<GameStagesSave>();
    EXPECT_TRUE(stages->FirstLevelCastleBuildingShowed());
    EXPECT_FALSE(stages->ChestDestroyed());
    // Kept as a count, so the 2 survives here, whereas a flag holding 2 would read as false.
    EXPECT_EQ(stages->TrollAdWatched(), 2);
    EXPECT_EQ(stages->HeroScreenTutor(), 3);
    EXPECT_TRUE(stages->NewLandUnlocked());
    EXPECT_FALSE(stages->FastRestart()) << "a flag holding 5 is not set";

    const auto heroes = run.template Get<HeroesSave>();
    // Taken from the entry "TimerOn", which carries no hero name; the archer's own timer further
    // down has the key "ArcherTimerOn".
    EXPECT_TRUE(heroes->TrollTimerOn());
    EXPECT_EQ(heroes->LastBuyTrollTime(), DateTime::MinValue) << "\"null\" is no date";
    EXPECT_EQ(heroes->HeroBuyingSource(), 2);
    // Searching the map, and not asking for the hero by name, lets a missing entry show up as
    // missing. The assertion then ends the check before the iterator is used.
    const auto archer = heroes->Heroes().find("archer");
    ASSERT_NE(archer, heroes->Heroes().end());
    const HeroInfo& a = *archer->second;
    EXPECT_EQ(a.Name(), "archer");
    EXPECT_EQ(a.Level(), 4);
    EXPECT_TRUE(a.IsBought());
    EXPECT_EQ(a.EquipIndex(), 0);
    // The level at purchase, 6, differs from the current level, 4, so a mix-up of the two keys
    // would be noticed.
    EXPECT_EQ(a.BoughtLevel(), 6);
    EXPECT_TRUE(a.BalloonFirstShowed());
    EXPECT_FALSE(a.AdWatched());
    EXPECT_TRUE(a.TimerOn());
    // The one hero entry with its prefix ahead of the name: "G_ArcherForceToShowProposal", where
    // the others start with "Archer".
    EXPECT_TRUE(a.ForceToShowProposal());
    EXPECT_EQ(a.AdViewsCount(), 3);

    const auto gods = run.template Get<GodsSave>();
    EXPECT_TRUE(gods->GodsTutorialShowed());
    EXPECT_EQ(gods->SelectedGodIndex(), 2);
    // Looked up by the name with its capital, matching the old key "SeaLevel".
    EXPECT_EQ(gods->LevelOf("Sea"), 3);
}

using DiTesting::LambdaInstaller;

// A world with the game's save components, started; with `prefs`, over that preferences store
// (old key-value progress in it is found when the rig starts); `focused` is the app's focus then.
class GameSavesRig {
public:
    // Everything the components may read at their start is a parameter, because Run is called at
    // the end of this constructor and a later change would come too late for it.
    explicit GameSavesRig(std::vector<std::string> heroNames = {}, double frameDelta = 1.0 / 60.0,
                          std::shared_ptr<Engine::Prefs> prefs = nullptr, bool focused = true) {
        for (auto& name : heroNames) heroes->archetypes.push_back({name});
        // No event is raised: nothing has subscribed yet, and the components are meant to find
        // this state when they start.
        applicationEvents->focused = focused;
        Engine::WorldOptions options;
        // A test that needs time to pass can choose a longer frame, for example 1.0 to advance a
        // second per frame, in place of pumping sixty.
        options.frameDelta = frameDelta;
        world = std::make_unique<Engine::World>(options);
        context = std::make_unique<Engine::ProjectContext>(*world);
        // The installer captures copies of these pointers and not the rig, so the container shares
        // ownership of the fakes.
        auto s = scheduler;
        auto h = heroes;
        auto g = gods;
        auto e = applicationEvents;
        context->AddInstaller<LambdaInstaller>([s, h, g, e, prefs](Engine::DiContainer& c) {
            // Without a store the type stays unbound, which differs from binding an empty one: the
            // components then start with no preferences at all.
            if (prefs) c.Bind<Engine::Prefs>().FromInstance(prefs);
            c.Bind<Thornvale::Utils::IApplicationEventsTracker>().FromInstance(e);
            // Both signals are declared in this first installer, before the components that use
            // them are bound by the second.
            c.signalBus().DeclareSignal<Bowfolk::InitializationCompleted>();
            c.signalBus().DeclareSignal<Bowfolk::PlayerProfiler::PurchaseSucceeded>();
            c.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(s);
            // The registry is the real one, so components register as they do in the game; only
            // the scheduler behind their save requests is replaced.
            c.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
            c.Bind<Thornvale::Bowfolk::Save::IHeroArchetypes>().FromInstance(h);
            c.Bind<Thornvale::Bowfolk::Save::IGodAssets>().FromInstance(g);
        });
        // Calls the game's own binding functions, so a component added there is covered by the rig
        // without a change here.
        context->AddInstaller<LambdaInstaller>([](Engine::DiContainer& c) {
            Thornvale::Bowfolk::Save::BindGameSaveComponents(c);
            Thornvale::Bowfolk::Save::BindPlayerProfiler(c);
        });
        context->Run();
    }
    ~GameSavesRig() {
        // The context is released first because it was built on the world; the components are gone
        // before the world they ran in.
        context.reset();
        world.reset();
    }

    template <typename T>
    std::shared_ptr<T> Get() {
        return context->container().Resolve<T>();
    }
    Engine::SignalBus& signalBus() { return context->container().signalBus(); }

    // The fakes are created by these initialisers, before the constructor body uses them, and
    // being declared ahead of the world and the context they also outlive both.
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<FakeHeroes> heroes = std::make_shared<FakeHeroes>();
    std::shared_ptr<FakeGods> gods = std::make_shared<FakeGods>();
    std::shared_ptr<FakeApplicationEvents> applicationEvents = std::make_shared<FakeApplicationEvents>();
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ProjectContext> context;
};

}  // namespace GameSaveTests
