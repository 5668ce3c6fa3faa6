// The menu's entry-popup chain over the real binding and the real popup templates: with nothing
// due it runs through without waiting, each popup holds the chain until it has closed, the
// no-ads choice is offered once and may end in an interstitial, a popup that cannot be made
// lets the chain go on, and with every popup due they come one at a time in the chain's order.
#include "meta/flow/entry_popups_chain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/level/level_service.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "framework/game/menu_signals.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/ui/ui_menu_screen.h"
#include "framework/ui/ui_popup_screen.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/flow/show_free_reward_command.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_no_ads_choice_popup.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "tests/economy/free_rewards/free_rewards_rig.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/meta/daily_rewards/ui/calendar_window_rig.h"
#include "tests/meta/flow/daily_reward_screen_stand_in.h"

namespace {

namespace Save = Thornvale::Bowfolk::Save;
using Bowfolk::Signals::StartEntryPopupsChain;

// Stands for the announcements step, which the chain reaches last here: it records when it ran
// and, when it has announcements, holds the chain until the test lets it go.
class FakeFeatureUnlocks final : public Bowfolk::IFeatureUnlockService {
public:
    int asked = 0;
    bool announce = false;
    std::function<void()> finish;
    bool HasPendingUnlocks() const override { return announce; }
    bool TryShowFeatureUnlocks(Thornvale::UI::UIController*, std::function<void()> onComplete) override {
        ++asked;
        if (!announce) return false;
        finish = std::move(onComplete);
        return true;
    }
};

class FakeAdvertiser final : public Bowfolk::IAdvertiser {
public:
    bool interstitialReady = true;
    std::vector<std::string> interstitials;
    std::vector<int> askedAtLevel;
    Engine::TaskCompletionSource<Bowfolk::AdWatchResult> watching;
    Engine::Event<bool> changed;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return false; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::NotAvailable);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int level) const override {
        const_cast<FakeAdvertiser*>(this)->askedAtLevel.push_back(level);
        return interstitialReady;
    }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        interstitials.push_back(placement);
        return watching.task();
    }
};

template <typename TSave, typename TData>
std::shared_ptr<TSave> FreshSave() {
    auto save = std::make_shared<TSave>();
    save->Deserialize(std::make_shared<TData>(), {});
    return save;
}

// What the chain's steps read in both fixtures: the announcements and the advertiser as the
// stand-ins above, fresh saves, and the routines' runner; and the start both make, the chain bound
// over the main menu it shows its popups on.
struct ChainStandIns {
    // Before a fixture's own bindings: the slingshot mode's proposal is a plain closable popup to
    // the chain.
    void Prepare(ScreenTest::ScreenWorld& w) {
        w.Write("UI/Screens/OpenSlingshotGameScreen",
                ScreenTest::ScreenTemplate("OpenSlingshotGameScreen", "ClosablePopup"));
        Engine::DiContainer& k = w.container;
        k.Bind<Thornvale::Utils::ICoroutineProvider>()
            .To<Thornvale::Utils::CoroutineProvider>()
            .FromNewComponentOnNewGameObject("CoroutineProvider")
            .AsSingle();
        k.Bind<Bowfolk::IFeatureUnlockService>().FromInstance(unlocks);
        k.Bind<Bowfolk::IAdvertiser>().FromInstance(ads);
        k.Bind<Save::GameStagesSave>().FromInstance(stages);
        k.Bind<Save::AdsSave>().FromInstance(adsSave);
        k.Bind<Save::ProposalsSave>().FromInstance(proposals);
    }

    // After them: binds the chain, makes the eager instances and opens the menu.
    static void Start(ScreenTest::ScreenWorld& w) {
        w.container.signalBus().DeclareSignal<StartEntryPopupsChain>();
        Thornvale::Bowfolk::Flow::BindEntryPopupsChain(w.container);
        w.container.CreateEagerInstances();
        w.Open();
        EXPECT_TRUE(w.OpenMenu());
    }

    static void Fire(ScreenTest::ScreenWorld& w, bool hasProposal, Thornvale::UI::UIScreen* proposal,
                     bool slingshot) {
        w.container.signalBus().Fire(
            StartEntryPopupsChain(hasProposal, Engine::Ref<Thornvale::UI::UIScreen>(proposal), slingshot));
    }

    std::shared_ptr<FakeFeatureUnlocks> unlocks = std::make_shared<FakeFeatureUnlocks>();
    std::shared_ptr<FakeAdvertiser> ads = std::make_shared<FakeAdvertiser>();
    std::shared_ptr<Save::GameStagesSave> stages =
        FreshSave<Save::GameStagesSave, Save::GameStagesSaveData>();
    std::shared_ptr<Save::AdsSave> adsSave = FreshSave<Save::AdsSave, Save::AdsSaveData>();
    std::shared_ptr<Save::ProposalsSave> proposals =
        FreshSave<Save::ProposalsSave, Save::ProposalsSaveData>();
};

// The choice popup lives with the offer screens: a stand-in under its name, opened by its key from
// the shipped template, answers as a player does on its play-with-ads button.
class NoAdsChoiceStandIn final : public Thornvale::UI::UIPopupScreen, public Bowfolk::INoAdsChoicePopup {
    BOWFOLK_COMPONENT(UINoAdsChoicePopup)

public:
    bool PlayWithAdsChosen() const override { return withAds_; }
    void Visit(Engine::FieldVisitor& v) override {
        UIPopupScreen::Visit(v);
        v.Field("playWithAdsButton", play_);
    }

protected:
    void OnStartShow() override {
        if (Engine::Button* play = play_.Get())
            click_ = play->onClick().Subscribe([this] {
                withAds_ = true;
                Close(false);
            });
    }

private:
    Engine::Ref<Engine::Button> play_;
    Engine::Connection click_;
    bool withAds_ = false;
};

struct EntryPopupsChainTest : ChainStandIns, testing::Test {
    EntryPopupsChainTest() {
        Engine::ComponentRegistry::Of(w.world).Register<NoAdsChoiceStandIn>();
        Prepare(w);
        w.container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        Start(w);
    }

    void Fire(bool hasProposal, Thornvale::UI::UIScreen* proposal, bool slingshot) {
        ChainStandIns::Fire(w, hasProposal, proposal, slingshot);
    }

    // Steps until the popup of that name is open; false after a second of frames.
    bool WaitFor(const std::string& name) {
        return w.world.RunUntil([&] { return w.driver.Exists("Screens/" + name); }, 60);
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
};

TEST_F(EntryPopupsChainTest, WithNothingDueEveryStepRunsAtOnceWithoutAPopup) {
    Fire(false, nullptr, false);
    EXPECT_EQ(unlocks->asked, 1) << "a step held the chain with nothing to show";
    w.world.Step(30);
    EXPECT_EQ(w.controller->ActiveScreensCount(), 1) << "only the menu";
    EXPECT_EQ(unlocks->asked, 1);
}

TEST_F(EntryPopupsChainTest, AnOfferPopupTheMenuOpenedHoldsTheChainUntilItCloses) {
    auto opening = w.controller->AddScreenAsync<ScreenTest::ClosablePopup>();
    ASSERT_TRUE(w.Await(opening, 30));
    ScreenTest::ClosablePopup* offer = opening.Result();
    w.controller->ShowScreen(offer);

    Fire(true, offer, false);
    w.world.Step(30);
    EXPECT_EQ(unlocks->asked, 0) << "the announcements came while the offer was still open";

    offer->Close(true);
    w.world.Step(3);
    EXPECT_EQ(unlocks->asked, 1);
}

TEST_F(EntryPopupsChainTest, AnOfferPopupAlreadyClosedOrGoneHoldsNothing) {
    auto opening = w.controller->AddScreenAsync<ScreenTest::ClosablePopup>();
    ASSERT_TRUE(w.Await(opening, 30));
    ScreenTest::ClosablePopup* offer = opening.Result();
    w.controller->ShowScreen(offer);
    offer->Close(true);
    Fire(true, offer, false);
    w.world.Step(3);
    EXPECT_EQ(unlocks->asked, 1) << "closed before the chain started";

    Fire(true, nullptr, false);
    w.world.Step(3);
    EXPECT_EQ(unlocks->asked, 2) << "gone before the chain started";
}

TEST_F(EntryPopupsChainTest, TheSlingshotProposalIsRecordedAtTheLevelAndHoldsTheChain) {
    levels->SetCurrentLevel(14);
    Fire(false, nullptr, true);
    ASSERT_TRUE(WaitFor("OpenSlingshotGameScreen"));
    EXPECT_TRUE(proposals->HasShownSlingshotProposal());
    EXPECT_EQ(proposals->LastSlingshotProposalLevel(), 14);
    w.world.Step(30);
    EXPECT_EQ(unlocks->asked, 0);

    ASSERT_TRUE(w.controller->TryCloseScreenByType<ScreenTest::ClosablePopup>());
    w.world.RunUntil([&] { return unlocks->asked > 0; }, 60);
    EXPECT_EQ(unlocks->asked, 1);
}

TEST_F(EntryPopupsChainTest, TheNoAdsChoiceIsOfferedOnceAndSkippedWhenAdsWereBought) {
    struct Case {
        const char* name;
        bool pending;
        bool bought;
        bool shown;
    } const cases[] = {
        {"due and not bought: shown", true, false, true},
        {"due but bought meanwhile: not shown, though the flag is used up", true, true, false},
        {"not due: not shown", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stages->SetPendingLevelFiveNoAdsChoice(c.pending);
        adsSave->SetNoAdsBought(c.bought);
        const int before = unlocks->asked;
        Fire(false, nullptr, false);
        EXPECT_FALSE(stages->PendingLevelFiveNoAdsChoice());
        EXPECT_EQ(WaitFor("UINoAdsChoicePopup"), c.shown);
        if (c.shown) {
            EXPECT_EQ(unlocks->asked, before) << "the chain went on under the choice";
            ads->interstitialReady = false;
            ASSERT_TRUE(w.driver.Click("Panel/PlayWithAdsButton"));
            w.world.RunUntil([&] { return unlocks->asked > before; }, 60);
        }
        EXPECT_EQ(unlocks->asked, before + 1);
        EXPECT_TRUE(ads->interstitials.empty()) << "no interstitial was ready";
        w.world.Step(3);
    }
    // A second firing finds the choice used up.
    Fire(false, nullptr, false);
    EXPECT_FALSE(WaitFor("UINoAdsChoicePopup"));
}

TEST_F(EntryPopupsChainTest, PlayingOnWithAdsWaitsForTheInterstitialOfTheWinScreenPlacement) {
    stages->SetPendingLevelFiveNoAdsChoice(true);
    Fire(false, nullptr, false);
    ASSERT_TRUE(WaitFor("UINoAdsChoicePopup"));
    ASSERT_TRUE(w.driver.Click("Panel/PlayWithAdsButton"));
    w.world.RunUntil([&] { return !ads->interstitials.empty(); }, 60);
    ASSERT_EQ(ads->interstitials, std::vector<std::string>{"win_screen_continue"});
    w.world.Step(10);
    EXPECT_EQ(unlocks->asked, 0) << "the chain went on while the advertisement played";

    // Whatever the advertisement's result, the chain goes on.
    ads->watching.TrySetResult(Bowfolk::AdWatchResult::Closed);
    w.world.Step(2);
    EXPECT_EQ(unlocks->asked, 1);
}

TEST_F(EntryPopupsChainTest, APopupThatCannotBeMadeLetsTheChainGoOn) {
    std::filesystem::remove(w.assets.path() / "UI/Screens/UINoAdsChoicePopup.json");
    stages->SetPendingLevelFiveNoAdsChoice(true);
    Fire(false, nullptr, false);
    w.world.RunUntil([&] { return unlocks->asked > 0; }, 60);
    EXPECT_EQ(unlocks->asked, 1);
    EXPECT_EQ(w.controller->ActiveScreensCount(), 1) << "only the menu";
}

TEST_F(EntryPopupsChainTest, AFiringBeforeTheMenuIsUpUsesNothingUp) {
    // The start-up's firing comes on the loading screen, whose popups the menu's arrival closes.
    ASSERT_TRUE(w.controller->TryCloseScreenByType<Thornvale::UI::UIMenuScreen>());
    w.world.Step(30);
    stages->SetPendingLevelFiveNoAdsChoice(true);
    unlocks->announce = true;
    Fire(false, nullptr, false);
    EXPECT_TRUE(stages->PendingLevelFiveNoAdsChoice()) << "the choice was used up before the menu was up";
    EXPECT_EQ(unlocks->asked, 0) << "announcements were tried before the menu was up";
}

// The chain with both daily rewards due on the same day: the free reward popup and the calendar
// window from their shipped templates over a calendar with day 1 open and a fresh free reward
// save, the slingshot proposal as a plain popup and the announcements as the stand-in above.
struct BothRewardsDue : CalendarWindowTesting::CalendarWindowWorld, ChainStandIns, testing::Test {
    BothRewardsDue() {
        Thornvale::Bowfolk::Flow::ShowFreeRewardCommand::ResetSession();
        Engine::ComponentRegistry::Of(w.world).Register<NoAdsChoiceStandIn>();
        std::vector<std::unique_ptr<FreeRewardsTest::DR::Rewards::RewardType>> tiles;
        tiles.push_back(FreeRewardsTest::CurrencyTile("Gold", 10, 11, 1));
        tiles.push_back(FreeRewardsTest::CurrencyTile("Gem", 2, 3, 1));
        FreeRewardsTest::DR::ChainRewards chain;
        chain.MainReward = FreeRewardsTest::CurrencyTile("Gold", 500, 501, 1);
        chain.Rewards = std::move(tiles);
        chains->settings->ChainsRewards.push_back(std::move(chain));

        Prepare(w);
        FreeRewardCommandTest::UseDailyRewardScreenStandIn(w);
        Engine::DiContainer& k = w.container;
        k.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(c.config);
        k.Bind<Thornvale::Wallet::IWallet>().FromInstance(c.wallet.wallet);
        k.Bind<Thornvale::Settings::ISettingsInstance<FreeRewardsTest::DR::ChainRewardsCollection>>()
            .FromInstance(chains);
        k.Bind<Save::AdDailyRewardSave>().FromInstance(freeRewardSave);
        k.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        FreeRewardsTest::DR::BindFreeRewardAssetFactory(k);
        Start(w);
        // The calendar's day 1 is open at its unlock level, past the free reward's.
        OpenDays(1);
        EXPECT_GE(c.levels->CurrentLevel(), c.config->AdDailyRewardsUnlockAtLevel);
        EXPECT_TRUE(Thornvale::Bowfolk::Flow::ShowFreeRewardCommand::RewardsAvailable(
            *freeRewardSave, Thornvale::Bowfolk::Flow::LocalNow(w.world.sharedClock().get())));
    }
    ~BothRewardsDue() override { Thornvale::Bowfolk::Flow::ShowFreeRewardCommand::ResetSession(); }

    void Fire(bool slingshot = false) { ChainStandIns::Fire(w, false, nullptr, slingshot); }
    // The popup over the menu, or none.
    Thornvale::UI::UIScreen* Popup() const {
        for (Thornvale::UI::UIScreen* screen : w.controller->ActiveScreens())
            if (!dynamic_cast<Thornvale::UI::UIMenuScreen*>(screen)) return screen;
        return nullptr;
    }
    // Closes each popup the chain opens, in turn, until the announcements are asked; the names
    // of the popups in the order they came.
    std::vector<std::string> CloseEachPopup() {
        std::vector<std::string> shown;
        for (int i = 0; i < 10 && unlocks->asked == 0; ++i) {
            if (!w.world.RunUntil([&] { return Popup() != nullptr || unlocks->asked > 0; }, 90)) break;
            Thornvale::UI::UIScreen* popup = Popup();
            if (!popup) break;
            // A second popup never comes under the first while it is open.
            w.world.Step(30);
            EXPECT_EQ(w.controller->ActiveScreensCount(), 2) << popup->gameObject().name();
            EXPECT_EQ(unlocks->asked, 0) << "the chain went on under " << popup->gameObject().name();
            shown.push_back(popup->gameObject().name());
            popup->Close(false);
            w.world.RunUntil([&] { return Popup() != popup; }, 90);
        }
        return shown;
    }

    std::shared_ptr<Save::AdDailyRewardSave> freeRewardSave =
        FreshSave<Save::AdDailyRewardSave, Save::AdDailyRewardSaveData>();
    std::shared_ptr<FreeRewardsTest::Fixed<FreeRewardsTest::DR::ChainRewardsCollection>> chains =
        std::make_shared<FreeRewardsTest::Fixed<FreeRewardsTest::DR::ChainRewardsCollection>>();
    std::shared_ptr<FreeRewardsTest::HeldReward> rewards = std::make_shared<FreeRewardsTest::HeldReward>();
};

TEST_F(BothRewardsDue, TheFreeRewardComesBeforeTheCalendarAndEachHoldsTheChain) {
    Fire();
    EXPECT_EQ(CloseEachPopup(), (std::vector<std::string>{"DailyRewardScreen", "DailyRewardsWindow"}));
    EXPECT_EQ(unlocks->asked, 1);
    EXPECT_TRUE(Thornvale::Bowfolk::Flow::ShowFreeRewardCommand::shownThisSession);
}

TEST_F(BothRewardsDue, EveryDuePopupComesAloneInTheChainsOrder) {
    stages->SetPendingLevelFiveNoAdsChoice(true);
    ads->interstitialReady = false;
    Fire(/*slingshot=*/true);
    EXPECT_EQ(CloseEachPopup(), (std::vector<std::string>{"UINoAdsChoicePopup", "DailyRewardScreen",
                                                          "DailyRewardsWindow", "OpenSlingshotGameScreen"}));
    EXPECT_EQ(unlocks->asked, 1);
}

}  // namespace
