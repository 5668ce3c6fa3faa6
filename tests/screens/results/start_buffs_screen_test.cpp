// The start-buffs screen from its shipped template, driven through the UI driver: the tiles' looks
// follow the saved free uses, a free take spends one use, a rewarded take asks for one action
// however often the button is pressed meanwhile, and closing reports what was taken.
#include "screens/results/start_buffs_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection/start_buffs/castle_buff.h"
#include "collection/start_buffs/double_gold_buff.h"
#include "collection/start_buffs/hero_buff.h"
#include "collection/start_buffs/start_buffs_registration.h"
#include "economy/rewards/reward_service.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/task_completion_source.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
#include "screens/offers/ui_davizer_offer.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::StartBuffsScreen;
using Bowfolk::Davizer::Result;
using Bowfolk::StartBuffs::StartBuff;
using State = StartBuff::BuffState;

// Runs the start-buffs screen in a test world with a saved economy and a reward service whose
// answer the test holds back. The fixture registers the component types and binds the services
// before it opens the world. A case then sets counters, calls Show, works the tiles and reads the
// result from the looks, the save, the reward double and the collected signals. The save belongs
// to the fixture and not to the screen, so a second Show sees what the first one spent. Press,
// Tile, Look and Close act on the showing on display, so Show comes first.
constexpr const char* kTiles[] = {"CastleBuff", "DoubleGoldBuff", "HeroBuff"};

// A rewarded action the test answers when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    int asked = 0;
    // Answers the availability queries by placement and by source alike, so the two cannot
    // disagree within a test.
    bool available = true;
    std::vector<std::string> placements;
    // Belongs to the latest request alone. The test settles it with TrySetResult or
    // TrySetException and then steps the world before it looks at the tile.
    Engine::TaskCompletionSource<Result> pending;

    Engine::Task<Result> TryGetReward(std::string placement) override {
        ++asked;
        placements.push_back(placement);
        // A completion source settles once, so each request gets a new one; without it the press
        // after a Closed answer would receive a task that is already finished.
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// The heroes as the settings step would have loaded them.
class LoadedHeroes final : public Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
public:
    LoadedHeroes() {
        // Odysseus stands second on purpose of the checks: they expect "odysseus", which a buff
        // that simply took the first archetype would not report.
        Bowfolk::Settings::HeroArchetype odysseus("Odysseus");
        odysseus.hero = "Units/HeroOdysseus";
        settings->SetAllHeroesArchetypes({Bowfolk::Settings::HeroArchetype("Merlin"), odysseus});
    }
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return settings; }
    // Default member initializers run before the constructor body, so the body above can already
    // fill this object although it is declared further down.
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
};

struct StartBuffsScreenTest : testing::Test {
    StartBuffsScreenTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::StartBuffs::RegisterStartBuffsComponents(registry);
        registry.Register<StartBuffsScreen>();
        registry.Register<::UI::ScreensElements::UIDavizerOffer>();
        // Starts a buff with one free use. The first free take therefore brings the castle count
        // from 1 to 0 while double gold stays at 1.
        economy->PrepareInitial();
        // The screen framework brings the bus; the game declares its signals on it.
        bus = w.container.Resolve<Engine::SignalBus>();
        bus->DeclareSignal<Bowfolk::Signals::StartBuffsActivated>();
        // Keeps a copy of each signal, so a test can count the reports and read them after the
        // screen that sent them has gone.
        reported = bus->Subscribe<Bowfolk::Signals::StartBuffsActivated>(
            [this](const Bowfolk::Signals::StartBuffsActivated& signal) { activations.push_back(signal); });
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(reward);
        w.container.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        w.container.Bind<Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings>>()
            .FromInstance(heroes);
        w.Open();
    }

    // A new showing of the screen, its tiles started.
    StartBuffsScreen& Show() {
        auto task = w.controller->AddScreenAsync<StartBuffsScreen>();
        // Show returns a reference, and gtest's ASSERT macros work only in functions returning
        // void, so the checks here are EXPECT ones.
        EXPECT_TRUE(w.Await(task));
        screen = task.Result();
        EXPECT_NE(screen, nullptr);
        w.controller->ShowScreen(screen);
        w.world.Step(2);
        return *screen;
    }
    // Waits out the whole closing, so a caller finds the report delivered and may call Show again.
    // The wait turns scaleTime into frames at 60 a second plus three spare: 0.25 s would give 15 +
    // 3 = 18 steps.
    void Close() {
        ASSERT_TRUE(w.driver.Click("StartBuffsScreen/CloseButton"));
        // The panel shrinks away over the screen's scale time first.
        w.world.Step(static_cast<int>(screen->scaleTime() * 60.0f) + 3);
        EXPECT_FALSE(w.controller->TryGetActiveScreen(screen)) << "the screen is gone once closed";
    }
    // True means that the click landed, not that the tile acted: a chosen tile, or one with no
    // rewarded action at hand, also gives true and changes nothing.
    bool Press(const std::string& tile) { return w.driver.Click("Tiles/" + tile + "/ApplyButton"); }
    // Looks the tile up anew on each call, so it cannot hand out a tile of an earlier showing.
    // Asking for the base type StartBuff finds the castle, gold and hero kinds alike.
    StartBuff& Tile(const std::string& tile) {
        auto* buff = w.driver.Find("Tiles/" + tile)->GetComponent<StartBuff>();
        EXPECT_NE(buff, nullptr);
        return *buff;
    }
    // Which of the three looks each tile shows: "free", "ad", "chosen", or "?" for none or more.
    std::string Look(const std::string& tile) const {
        const std::string button = "Tiles/" + tile + "/ApplyButton/";
        const bool free = w.driver.IsActive(button + "FreeLook");
        const bool ad = w.driver.IsActive(button + "AdLook");
        const bool chosen = w.driver.IsActive(button + "SelectLook");
        // The flags add up as integers: one visible look gives 1, none gives 0 and an overlap 2 or
        // 3. The "?" matches no expected look, so a tile caught between two looks fails the
        // comparison.
        if (free + ad + chosen != 1) return "?";
        return free ? "free" : ad ? "ad" : "chosen";
    }
    // Keeps the order of kTiles, so {"ad", "free", "free"} puts the castle on the advertisement.
    std::vector<std::string> Looks() const {
        std::vector<std::string> looks;
        for (const char* tile : kTiles) looks.push_back(Look(tile));
        return looks;
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<HeldReward> reward = std::make_shared<HeldReward>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Engine::SignalBus> bus;
    std::shared_ptr<LoadedHeroes> heroes = std::make_shared<LoadedHeroes>();
    std::vector<Bowfolk::Signals::StartBuffsActivated> activations;
    // Declared after activations and so destroyed before it: the connection goes before the vector
    // its callback appends to.
    Engine::Connection reported;
    // Points at the screen of the latest Show. After Close that screen is gone, so call Show again
    // before using it.
    StartBuffsScreen* screen = nullptr;
};

using LookRow = std::vector<std::string>;

TEST_F(StartBuffsScreenTest, TheShippedScreenHoldsTheThreeTilesInOrderWithTheirKindsAndHero) {
    StartBuffsScreen& shown = Show();
    // Fatal, because the lines below index up to 2 and would read past the end of a shorter list.
    ASSERT_EQ(shown.Buffs().size(), 3u);
    // The cast gives null for any other kind, so two swapped tiles fail here even though the count
    // is right.
    EXPECT_NE(dynamic_cast<Bowfolk::StartBuffs::CastleBuff*>(shown.Buffs()[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<Bowfolk::StartBuffs::DoubleGoldBuff*>(shown.Buffs()[1].Get()), nullptr);
    auto* hero = dynamic_cast<Bowfolk::StartBuffs::HeroBuff*>(shown.Buffs()[2].Get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->HeroName(), "odysseus") << "the hero's save key, lower case";
    EXPECT_EQ(dynamic_cast<Bowfolk::StartBuffs::CastleBuff*>(shown.Buffs()[0].Get())->UnitsCount(), 8);
    EXPECT_EQ(shown.Buffs()[0]->GetAdPlacement(), "start_buff_castle");
    EXPECT_EQ(shown.Buffs()[1]->GetAdPlacement(), "start_buff_double_gold");
    EXPECT_EQ(shown.Buffs()[2]->GetAdPlacement(), "start_buff_hero");
}

TEST_F(StartBuffsScreenTest, AFreshSaveIsFreeEverywhereAndAFreeTakeLeavesTheNextShowingOnTheAdvertisement) {
    Show();
    EXPECT_EQ(Looks(), (LookRow{"free", "free", "free"}));
    ASSERT_TRUE(Press("CastleBuff"));
    EXPECT_EQ(Looks(), (LookRow{"chosen", "free", "free"}));
    EXPECT_EQ(economy->CastleBuffCount(), 0);
    EXPECT_EQ(economy->DoubleGoldBuffCount(), 1);
    EXPECT_EQ(reward->asked, 0) << "a free use needs no rewarded action";
    // The click lands but must not spend again; a second spend would take the count from 0 to -1.
    ASSERT_TRUE(Press("CastleBuff"));
    EXPECT_EQ(economy->CastleBuffCount(), 0) << "a chosen tile ignores presses";
    Close();

    // The save is deliberately not reset in between: the new castle tile reads the count of 0 left
    // by the first showing and offers the advertisement.
    Show();
    EXPECT_EQ(Looks(), (LookRow{"ad", "free", "free"}));
    EXPECT_FALSE(Tile("CastleBuff").IsActive()) << "every showing starts unchosen";
}

// The tile whose button was pressed is reported taken and the others not; the hero buff names
// its hero.
TEST_F(StartBuffsScreenTest, ClosingReportsEachTileByNameWithTheTakenOnesAndTheHero) {
    struct Case {
        std::vector<std::string> pressed;
        std::map<std::string, bool> buffs;
        std::string hero;
    };
    // The signal names all three buffs even when none was taken, and the hero's name stays empty
    // unless the hero tile was pressed.
    const Case cases[] = {
        {{}, {{"castle", false}, {"double_gold", false}, {"hero", false}}, ""},
        {{"DoubleGoldBuff"}, {{"castle", false}, {"double_gold", true}, {"hero", false}}, ""},
        {{"HeroBuff"}, {{"castle", false}, {"double_gold", false}, {"hero", true}}, "odysseus"},
        {{"CastleBuff", "HeroBuff"}, {{"castle", true}, {"double_gold", false}, {"hero", true}}, "odysseus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed.empty() ? "none" : c.pressed.front());
        // Refills the free uses for each row. The last two rows both press HeroBuff, and with the
        // count left at 0 the second of them would ask for a rewarded action instead of taking the
        // buff.
        economy->PrepareInitial();
        activations.clear();
        Show();
        for (const std::string& tile : c.pressed) ASSERT_TRUE(Press(tile));
        EXPECT_TRUE(activations.empty()) << "nothing is reported before the close";
        Close();
        ASSERT_EQ(activations.size(), 1u);
        EXPECT_EQ(activations[0].Buffs(), c.buffs);
        EXPECT_EQ(activations[0].HeroName(), c.hero);
    }
}

TEST_F(StartBuffsScreenTest, PressesWhileTheRewardedActionRunsAskForItOnceAndItsAnswerDecides) {
    struct Case {
        Result answer;
        bool chosen;
    };
    for (const Case& c :
         {Case{Result::Watched, true}, Case{Result::UseDavizer, true}, Case{Result::Closed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // With no free use left the tile goes through the reward service, which is the path under
        // test.
        economy->SetDoubleGoldBuffCount(0);
        reward->asked = 0;
        // Emptied for each row, since the double outlives the showing and front() below must be
        // this row's request.
        reward->placements.clear();
        Show();
        EXPECT_EQ(Look("DoubleGoldBuff"), "ad");
        // The first press opens the request; the other two land on a tile whose attempt is still
        // pending and add nothing to the count.
        for (int press = 0; press < 3; ++press) ASSERT_TRUE(Press("DoubleGoldBuff"));
        EXPECT_EQ(reward->asked, 1) << "one action however often the button is pressed meanwhile";
        EXPECT_TRUE(Tile("DoubleGoldBuff").ActivationPending());
        EXPECT_EQ(Look("DoubleGoldBuff"), "ad");
        reward->pending.TrySetResult(c.answer);
        w.world.Step(1);
        EXPECT_FALSE(Tile("DoubleGoldBuff").ActivationPending());
        EXPECT_EQ(Tile("DoubleGoldBuff").IsActive(), c.chosen);
        EXPECT_EQ(Look("DoubleGoldBuff"), c.chosen ? "chosen" : "ad");
        EXPECT_EQ(economy->DoubleGoldBuffCount(), 0) << "a paid take spends no free use";
        // A refused action leaves the tile to be tried again; a chosen one stays chosen.
        ASSERT_TRUE(Press("DoubleGoldBuff"));
        // After Watched or UseDavizer the tile is chosen and the count stays at 1. After Closed
        // the pending state has ended, so this press opens a second request and gives 2.
        EXPECT_EQ(reward->asked, c.chosen ? 1 : 2);
        EXPECT_EQ(reward->placements.front(), "start_buff_double_gold");
        // Settles the second request, so that no attempt is still open when the screen closes.
        if (!c.chosen) reward->pending.TrySetResult(Result::Closed);
        w.world.Step(1);
        Close();
    }
}

TEST_F(StartBuffsScreenTest, WithoutARewardedActionAtHandAPressDoesNothing) {
    economy->SetHeroBuffCount(0);
    // The look still comes out as "ad" below: it follows the saved count, not whether an action
    // can be had.
    reward->available = false;
    Show();
    ASSERT_TRUE(Press("HeroBuff"));
    EXPECT_EQ(reward->asked, 0);
    EXPECT_FALSE(Tile("HeroBuff").ActivationPending());
    EXPECT_EQ(Look("HeroBuff"), "ad");
}

TEST_F(StartBuffsScreenTest, AFailingRewardedActionEndsTheAttemptUnchosen) {
    economy->SetCastleBuffCount(0);
    Show();
    ASSERT_TRUE(Press("CastleBuff"));
    // The failure arrives through the task. The tile has to end its pending state as it does for a
    // refusal, or it would ignore later presses.
    reward->pending.TrySetException(std::make_exception_ptr(std::runtime_error("no advertiser")));
    w.world.Step(1);
    EXPECT_FALSE(Tile("CastleBuff").IsActive());
    EXPECT_FALSE(Tile("CastleBuff").ActivationPending());
    EXPECT_EQ(Look("CastleBuff"), "ad");
}

TEST_F(StartBuffsScreenTest, EnsuringAFreeAttemptRaisesOnlyAnEmptyCounterToOneAndShowsTheFreeLook) {
    struct Case {
        int32_t saved;
        int32_t after;
    };
    // The counter is set to one, not increased by one: -2 becomes 1 and not -1, while 1 and 3 are
    // left alone.
    for (const Case& c : {Case{0, 1}, Case{-2, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.saved);
        economy->SetHeroBuffCount(c.saved);
        Show();
        EXPECT_EQ(Look("HeroBuff"), c.saved > 0 ? "free" : "ad");
        Tile("HeroBuff").EnsureFreeAttempt();
        EXPECT_EQ(economy->HeroBuffCount(), c.after);
        // No step lies between the call and this check, so the tile must change its look within
        // EnsureFreeAttempt itself.
        EXPECT_EQ(Look("HeroBuff"), "free");
        Close();
    }
}

TEST_F(StartBuffsScreenTest, ANonInteractableTileIgnoresItsButtonUntilMadeInteractableAgain) {
    Show();
    Tile("DoubleGoldBuff").SetInteractable(false);
    // The result is left unchecked, because what counts is that the tile stays unchosen, whether
    // or not the driver reports a click.
    Press("DoubleGoldBuff");
    EXPECT_FALSE(Tile("DoubleGoldBuff").IsActive());
    Tile("DoubleGoldBuff").SetInteractable(true);
    ASSERT_TRUE(Press("DoubleGoldBuff"));
    // Holds without a step, since a free take completes within the press.
    EXPECT_TRUE(Tile("DoubleGoldBuff").IsActive());
}

// The tutorial's hold on the screen: the close button goes and comes back with a pop from nothing
// over scaleTime; the Davizer offer, once hidden, stays hidden at a later showing, and one with no
// pack to sell never counts as shown.
TEST_F(StartBuffsScreenTest, TheCloseButtonHidesAndPopsBackAndAHiddenDavizerOfferStaysHidden) {
    StartBuffsScreen& shown = Show();
    EXPECT_FALSE(shown.DavizerOfferShown()) << "this screen's world sells no Davizer";
    ASSERT_TRUE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
    shown.HideCloseButton();
    shown.HideDavizerOffer();
    EXPECT_FALSE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
    shown.ShowCloseButton();
    ASSERT_TRUE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
    const Engine::Transform& button = w.driver.Find("StartBuffsScreen/CloseButton")->transform();
    EXPECT_FLOAT_EQ(button.localScale().x, 0.0f) << "the pop starts from nothing";
    w.world.Step(static_cast<int>(shown.scaleTime() * 60.0f) + 2);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    // This is the screen's own Show on the same instance. The fixture's Show would add a new
    // screen, which could not tell whether the hiding lasts.
    shown.Show();
    w.world.Step(2);
    EXPECT_FALSE(shown.DavizerOfferShown()) << "hidden for good";
    Close();
}

TEST_F(StartBuffsScreenTest, TheBackButtonLeavesTheScreenOpen) {
    StartBuffsScreen& shown = Show();
    // Two separate promises: the call reports that it did not close, and no closing animation has
    // been started behind that answer.
    EXPECT_FALSE(shown.TryCloseFromBackButton());
    EXPECT_FALSE(shown.IsClosing());
}

}  // namespace
