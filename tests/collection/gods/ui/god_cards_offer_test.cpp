// The god cards offer and its result view through the UI driver, opened from the gods screen's
// real templates over real gods services: the result deals out only the gods that got cards, a
// claim hides the window and shows the result, presses during a claim do nothing, the gem price
// follows the wallet, and the upgrade button opens the offer of what is short (the gem offer by
// its key, set up before it shows).
#include "collection/gods/ui/ui_god_cards_offer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "collection/gods/ui/ui_god_cards_offer_result.h"
#include "economy/chests/loot_card.h"
#include "economy/rewards/reward_service.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/input/input.h"
#include "engine/routines/task_completion_source.h"
#include "tests/collection/gods/ui/gods_screen_world.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using Bowfolk::Davizer::Result;
using Gameplay::UI::UIGodCardsOffer;
using Gameplay::UI::UIGodCardsOfferResult;
using GodsTesting::GemOfferPopupStandIn;

// Written into the balance config by the fixture, so the tests can count on it: 80 gems leave 30
// after one purchase, and 10 are too few.
constexpr int32_t kGemsPrice = 50;
// Ends in a slash, so the path of an element inside the popup can be added directly.
constexpr const char* kOffer = "Popup_GodCardsOffer/";

// A rewarded action the test pays (or refuses) when it likes.
class HeldReward final : public Bowfolk::Davizer::IRewardService {
public:
    int asked = 0;
    bool available = true;
    // The test finishes the current request through this. Until then the task stays open and the
    // offer remains in the middle of its claim.
    Engine::TaskCompletionSource<Result> pending;

    Engine::Task<Result> TryGetReward(std::string) override {
        ++asked;
        // A fresh source for each request, since a task can finish once. A test must therefore use
        // `pending` after the press that asks, not before it.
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

// Each report as "action offerId reason price currency".
class OfferReports final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    std::vector<std::string> lines;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> Show(std::string offerId, std::string offerType,
                                                               std::string placement, std::string reason,
                                                               std::string currency, std::string priority,
                                                               bool isRestart, float price,
                                                               int32_t offerNumber,
                                                               int32_t timeLeft) override {
        // The context returned here is handed back to Click and Purchase, so their lines take
        // offer, placement and reason from the show they belong to.
        auto context = std::make_shared<Bowfolk::OfferAnalyticsContext>(offerId, offerType, placement, reason,
                                                                        priority, isRestart, offerNumber,
                                                                        timeLeft, price, currency);
        Add("show", *context);
        return context;
    }
    void Click(const std::shared_ptr<const Bowfolk::OfferAnalyticsContext>& c) override { Add("click", *c); }
    void Purchase(const std::shared_ptr<const Bowfolk::OfferAnalyticsContext>& c) override {
        Add("purchase", *c);
    }

private:
    void Add(const char* action, const Bowfolk::OfferAnalyticsContext& c) {
        // The placement stands between the offer id and the reason, as in "show god_cards_random
        // gods_window icon_click 1 ad". The cast drops any fraction of the price.
        lines.push_back(std::string(action) + " " + c.OfferId + " " + c.Placement + " " + c.Reason + " " +
                        std::to_string(static_cast<int>(c.Price)) + " " + c.Currency);
    }
};

// The gods screen's world with the offers' services: currency pictures, a held reward and
// recorded offer reports.
struct GodCardsOfferFixtureWorld : GodsTesting::GodsScreenWorld {
    GodCardsOfferFixtureWorld() {
        // Set before a screen is opened, so the offer shows this price from the start.
        rig.balance->GodsOfferGemsPrice = kGemsPrice;
        auto data = std::make_shared<Thornvale::Wallet::CurrencyDataCollection>();
        // Gives each god's token its own picture names, so a test can tell whose icon is shown:
        // Zeus gets "icon_Zeus".
        for (const char* token : {"Zeus", "Ares", "Ymir"}) {
            Thornvale::Wallet::CurrencyDataCollection::CurrencyData entry;
            entry.Type = token;
            entry.Logo = std::string("icon_") + token;
            entry.LootView = std::string("loot_") + token;
            entry.Name = std::string(token) + " tokens";
            data->currenciesData.push_back(entry);
        }
        // Bound during construction, ahead of the opening of the screens that need these services.
        w.container.Bind<Thornvale::Wallet::CurrencyDataCollection>().FromInstance(data);
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(reward);
        w.container.Bind<Bowfolk::IOfferAnalytics>().FromInstance(reports);
    }

    // Opens the gods screen and, through its offer button, the cards offer; waits out its show.
    UIGodCardsOffer& OpenOffer() {
        // A test that has already opened the gods screen keeps it; otherwise it is opened here.
        if (!screen) Open();
        EXPECT_TRUE(w.driver.Click("UIGodsScreen/OfferButton"));
        return AwaitOffer();
    }
    UIGodCardsOffer& AwaitOffer() {
        // Looks for up to 30 frames for the popup to become active, which fills in `offer`. The
        // further 30 frames, half a second, let its show animation finish before anything is
        // pressed.
        EXPECT_TRUE(w.world.RunUntil([&] { return w.controller->TryGetActiveScreen(offer); }, 30));
        w.world.Step(30);
        EXPECT_NE(offer, nullptr);
        return *offer;
    }
    // Waits out the input block of the random button.
    void WaitOutBlock() { w.world.Step(40); }
    // Gives name and count of each card in the order the result holds them, such as "ZeusCard x5".
    // Empty entries are skipped.
    std::vector<std::string> VisibleCards(const UIGodCardsOfferResult& result) const {
        std::vector<std::string> names;
        for (const auto& card : result.visibleCards())
            if (card)
                names.push_back(card->gameObject().name() + " " +
                                w.driver.ReadText(Path(*card) + "/Frame/Count"));
        return names;
    }
    // The parent's name is put in front because the same card names can occur under more than one
    // popup.
    std::string Path(const Meta::LootCards::LootCard& card) const {
        return card.gameObject().transform().parent()->gameObject().name() + "/" + card.gameObject().name();
    }
    // Reads the color from the label itself, so the tests see what the player would see and not
    // the offer's own idea of the price.
    Engine::Color PriceColor() const {
        return w.driver.Find(std::string(kOffer) + "Window/Selected/BuyButton/Price")
            ->GetComponent<Engine::Text>()
            ->color();
    }

    std::shared_ptr<HeldReward> reward = std::make_shared<HeldReward>();
    std::shared_ptr<OfferReports> reports = std::make_shared<OfferReports>();
    UIGodCardsOffer* offer = nullptr;
};

// The world is a struct of its own so that the template test at the end can build one per screen
// size without being a fixture.
struct GodCardsOfferFixture : testing::Test, GodCardsOfferFixtureWorld {};

TEST_F(GodCardsOfferFixture, TheResultScreenDealsOutOnlyTheGodsThatGotCardsZeusFirst) {
    struct Case {
        std::map<std::string, int32_t> cards;
        std::vector<std::string> shown;
    };
    // The map sorts its keys as Ares, Ymir, Zeus, so Zeus coming first has to be the result's own
    // order. The last case lists Zeus with 0 cards, and he must be left out.
    for (const Case& c : {Case{{{"Zeus", 5}}, {"ZeusCard x5"}},
                          Case{{{"Ymir", 2}, {"Zeus", 3}}, {"ZeusCard x3", "YmirCard x2"}},
                          Case{{{"Ares", 1}, {"Ymir", 4}, {"Zeus", 0}}, {"AresCard x1", "YmirCard x4"}}}) {
        SCOPED_TRACE(c.shown.front());
        // Opened for the first case and kept for the others; each case adds its own result screen.
        if (!w.controller) w.Open();
        auto task = w.controller->AddScreenAsync<UIGodCardsOfferResult>();
        ASSERT_TRUE(w.Await(task));
        UIGodCardsOfferResult* result = task.Result();
        ASSERT_NE(result, nullptr);
        // The counts are given before the screen shows, since showing it starts the dealing of the
        // cards.
        result->Setup(c.cards);
        w.controller->ShowScreen(result);
        EXPECT_EQ(VisibleCards(*result), c.shown);
        // Checks all three cards in the popup, so one that should be hidden is noticed as well as
        // one that is missing.
        for (const char* card : {"ZeusCard", "AresCard", "YmirCard"}) {
            const bool listed = std::any_of(c.shown.begin(), c.shown.end(),
                                            [&](const std::string& s) { return s.starts_with(card); });
            EXPECT_EQ(w.driver.IsActive(std::string("Popup_GodCardsOfferResult/Frame/Cards/") + card),
                      listed);
        }
        // Continue waits for the cards to deal out, then answers once.
        EXPECT_FALSE(w.driver.IsInteractable("Popup_GodCardsOfferResult/Frame/ContinueButton"));
        // One second at 60 frames, enough for the cards to deal out and the button to come on.
        w.world.Step(60);
        ASSERT_TRUE(w.driver.IsInteractable("Popup_GodCardsOfferResult/Frame/ContinueButton"));
        int continued = 0;
        Engine::Connection watch = result->ContinueClicked().Subscribe([&] { ++continued; });
        ASSERT_TRUE(w.driver.Click("Popup_GodCardsOfferResult/Frame/ContinueButton"));
        // The outcome of this second click is not asserted, since the button may refuse it. What
        // counts is that `continued` stays at 1.
        w.driver.Click("Popup_GodCardsOfferResult/Frame/ContinueButton");
        EXPECT_EQ(continued, 1) << "Continue turns itself off when pressed";
        // Closes this result and runs two frames, so the next case does not find it under the same
        // path.
        result->Close(true);
        w.world.Step(2);
    }
}

TEST_F(GodCardsOfferFixture, BuyingTheGodsCardsGivesWayToTheResultAndContinueRefreshesTheGodsScreen) {
    // Enough for one purchase at 50, with 30 left over.
    rig.Set("Gem", 80);
    OpenOffer();
    EXPECT_EQ(offer->reason(), "icon_click");
    EXPECT_EQ(w.driver.ReadText(std::string(kOffer) + "Window/Random/Count"), "x10");
    EXPECT_EQ(w.driver.ReadText(std::string(kOffer) + "Window/Selected/Count"), "x10");
    EXPECT_EQ(w.driver.ReadText(std::string(kOffer) + "Window/Selected/BuyButton/Price"), "50");
    EXPECT_EQ(w.driver.Find(std::string(kOffer) + "Window/Selected/Icon")
                  ->GetComponent<Engine::Image>()
                  ->spriteName(),
              "icon_Zeus");
    EXPECT_FALSE(w.driver.IsActive(std::string(kOffer) + "Window/GemsOffer"));

    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Selected/BuyButton"));
    // Gems and cards move at the press itself, with no frame run in between. The result popup that
    // follows shows a payment already made.
    EXPECT_EQ(rig.Balance(rig.Currency("Gem")), 30);
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 10);
    // Tokens held against the price of Zeus's first upgrade, both 10.
    EXPECT_EQ(Text("TokenBar/Count"), "10/10") << "the gods screen shows the cards at once";
    EXPECT_TRUE(offer->claimInProgress());
    // The window's hide (0.3 s) and the 150 ms pause: 27 frames at 60 a second.
    int frames = 0;
    // Counts frames one by one so the delay can be measured. The limit of 60 keeps a result that
    // never comes from hanging the test.
    while (!offer->resultDisplayed() && frames < 60) {
        w.world.Step(1);
        ++frames;
    }
    ASSERT_TRUE(offer->resultDisplayed());
    // The expected 0.45 s is 27 frames; 26 to 29 leaves room for rounding and for the frame in
    // which each step is noticed.
    EXPECT_GE(frames, 26) << "the window hides first, then the pause";
    EXPECT_LE(frames, 29);
    EXPECT_FALSE(offer->claimInProgress());
    EXPECT_FALSE(w.driver.IsActive(std::string(kOffer) + "Window"));
    EXPECT_EQ(w.driver.ReadText(std::string(kOffer) + "Result/Frame/Cards/ZeusCard/Frame/Count"), "x10");
    EXPECT_FALSE(w.driver.IsActive(std::string(kOffer) + "Result/Frame/Cards/AresCard"));

    // Continue cannot be pressed until the cards have been dealt out.
    w.world.Step(60);
    rig.Set("Zeus", 12);  // changed behind the screen: Continue's refresh shows it
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Result/Frame/ContinueButton"));
    ASSERT_TRUE(w.world.RunUntil([&] { return !w.controller->HasActiveScreen<UIGodCardsOffer>(); }, 60));
    EXPECT_EQ(Text("TokenBar/Count"), "12/10");
    // Opening reports both offers as shown. The click and the purchase then belong to the bought
    // one alone, with the same placement, reason and price.
    EXPECT_EQ(reports->lines, (std::vector<std::string>{
                                  "show god_cards_random gods_window icon_click 1 ad",
                                  "show god_cards_selected gods_window icon_click 50 gem",
                                  "click god_cards_selected gods_window icon_click 50 gem",
                                  "purchase god_cards_selected gods_window icon_click 50 gem",
                              }));
}

TEST_F(GodCardsOfferFixture, PressesDuringARandomClaimDoNothingAndASkipPaymentIsReportedAsDavizer) {
    rig.Set("Gem", 80);
    OpenOffer();
    // The held reward does not answer yet, so the claim stays open while the next presses are
    // made.
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Random/ClaimButton"));
    EXPECT_EQ(reward->asked, 1);
    ASSERT_TRUE(offer->claimInProgress());
    // The button blocks input for a while after a press. Waiting that out lets the next presses
    // through, so it is the open claim that has to stop them and not the block.
    WaitOutBlock();
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Random/ClaimButton"));
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Selected/BuyButton"));
    EXPECT_EQ(reward->asked, 1) << "no second reward asked";
    EXPECT_EQ(rig.Balance(rig.Currency("Gem")), 80) << "the god's own cards were not bought";
    for (const char* god : {"Zeus", "Ares", "Ymir"}) EXPECT_EQ(rig.Balance(rig.Currency(god)), 0) << god;

    // Finishes the held claim. The offer carries on at once, which is why the balances below can
    // be read without running a frame.
    reward->pending.TrySetResult(Result::UseDavizer);
    // Which god gets how many cards is random, so the sum is checked: it must be the 10 shown on
    // the offer.
    int32_t granted = 0;
    for (const char* god : {"Zeus", "Ares", "Ymir"}) granted += rig.Balance(rig.Currency(god));
    EXPECT_EQ(granted, 10) << "the random cards are spread over the gods";
    ASSERT_TRUE(w.world.RunUntil([&] { return offer->resultDisplayed(); }, 40));
    EXPECT_FALSE(offer->claimInProgress());
    const std::vector<std::string>& lines = reports->lines;
    // The offer was shown with the currency "ad"; a reward paid the other way must be reported as
    // "davizer" in its purchase line.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "purchase god_cards_random gods_window icon_click 1 davizer"),
        lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("click"); }),
              1)
        << "the ignored presses report nothing";
}

TEST_F(GodCardsOfferFixture, AClosedAdvertisementClaimsNothingAndTheButtonsWorkAgain) {
    rig.Set("Gem", 80);
    OpenOffer();
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Random/ClaimButton"));
    // An advertisement closed early ends the claim without cards, and the claim flag must drop at
    // once or the offer would ignore later presses.
    reward->pending.TrySetResult(Result::Closed);
    EXPECT_FALSE(offer->claimInProgress());
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 0);
    // The press on the random button started its input block, so this wait comes before the other
    // button is tried.
    WaitOutBlock();
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Selected/BuyButton"));
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 10);
}

TEST_F(GodCardsOfferFixture, TooFewGemsTurnThePriceRedAndShowTheGemsOfferUntilTheWalletHasThem) {
    // 40 short of the price of 50.
    rig.Set("Gem", 10);
    OpenOffer();
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(PriceColor(), red);
    ASSERT_TRUE(w.driver.IsActive(std::string(kOffer) + "Window/GemsOffer"));
    // The block is set up with this offer's placement, so what is opened from it can be told apart
    // from other places.
    EXPECT_EQ(w.driver.Find(std::string(kOffer) + "Window/GemsOffer")
                  ->GetComponent<Bowfolk::IGemsOfferBlock>()
                  ->placement(),
              "god_cards_offer");
    // The button still takes the press when the gems are short. The purchase itself has to refuse,
    // without starting a claim.
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/Selected/BuyButton"));
    EXPECT_EQ(rig.Balance(rig.Currency("Gem")), 10) << "the purchase fails quietly";
    EXPECT_FALSE(offer->claimInProgress());

    // 10 + 90 = 100 covers the price. No frame runs before the checks, so the color and the gems
    // block have to follow the wallet's change directly.
    rig.wallet.wallet->Add(Thornvale::Wallet::Money(rig.Currency("Gem"), 90));
    EXPECT_NE(PriceColor(), red);
    EXPECT_FALSE(w.driver.IsActive(std::string(kOffer) + "Window/GemsOffer"));
}

TEST_F(GodCardsOfferFixture, TheUpgradeButtonOpensTheOfferOfWhatIsShortAndTheGemOfferRefreshesOnClose) {
    // Too few tokens: the cards offer, for the reason the shortage gives.
    rig.Set("Zeus", 5);
    Open();
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/UpgradeButton"));
    AwaitOffer();
    // The gods screen's own offer button gives "icon_click" instead; the reason tells the two ways
    // in apart.
    EXPECT_EQ(offer->reason(), "not_enough_currency");
    EXPECT_EQ(rig.save->Of("Zeus")->Level(), 0);
    ASSERT_TRUE(w.driver.Click(std::string(kOffer) + "Window/CloseButton"));
    // The cards offer must be gone before the next part, which checks that this popup is not
    // opened for missing gold.
    ASSERT_TRUE(w.world.RunUntil([&] { return !w.controller->HasActiveScreen<UIGodCardsOffer>(); }, 60));

    // Tokens enough, gold short: the gem offer, opened by its key and set up once before it shows.
    rig.Set("Zeus", 40);
    rig.Set("Gold", 10);
    // The balances were changed behind the open screen, so it is refreshed before the button is
    // pressed.
    screen->UpdateScreen(false);
    ASSERT_TRUE(w.driver.Click("UIGodsScreen/UpgradeButton"));
    GemOfferPopupStandIn* gems = nullptr;
    ASSERT_TRUE(w.world.RunUntil([&] { return w.controller->TryGetActiveScreen(gems); }, 30));
    // The popup is found by its key and stands in for the real one, so counting its setups shows
    // that the screen prepared it, and did so once.
    EXPECT_EQ(gems->setups, 1);
    EXPECT_FALSE(w.controller->HasActiveScreen<UIGodCardsOffer>());
    EXPECT_EQ(rig.save->Of("Zeus")->Level(), 0);
}

// The three templates are laid out as the window draws them: on a phone screen and a wide
// desktop one every live button lies inside the screen and is what a tap at its centre hits.
TEST(GodOfferTemplates, EveryButtonIsOnScreenAndTakesTheTapsAimedAtIt) {
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        // A new world for each size, with the screen size set before anything opens, so the layout
        // is made for that size from the start.
        GodCardsOfferFixtureWorld world;
        ScreenTest::ScreenWorld& w = world.w;
        w.world.GetOrCreateSystem<Engine::Input>().SetScreenSize(width, height);
        Thornvale::UI::UIController& c = w.Open();
        for (const char* key : {"Popup_GodCardsOffer", "Popup_GodCardsOfferResult", "UIGemOffer"}) {
            SCOPED_TRACE(key);
            // Opened by key as a plain UIScreen: the check needs nothing from the popups' own
            // classes, so another template can be added to the list by its key.
            Engine::Task<Thornvale::UI::UIScreen*> opened = c.AddScreenAsync<Thornvale::UI::UIScreen>(key);
            ASSERT_TRUE(w.Await(opened));
            ASSERT_TRUE(opened.IsCompletedSuccessfully());
            Thornvale::UI::UIScreen* screen = opened.Result();
            ASSERT_NE(screen, nullptr);
            screen->Show();
            w.world.Step(90);  // every show animation has played
            int buttons = 0;
            for (Engine::Button* button : screen->gameObject().GetComponentsInChildren<Engine::Button>()) {
                ++buttons;
                const std::string path = button->transform().GetPath();
                // Empty when the path leads to nothing that has a place on the screen, so it is
                // checked before being used.
                const auto centre = w.driver.ScreenCenter(path);
                ASSERT_TRUE(centre) << path;
                EXPECT_TRUE(centre->x > 0 && centre->x < width && centre->y > 0 && centre->y < height)
                    << path << " at " << centre->x << "," << centre->y << " on " << width << "x" << height;
                // Asks what a tap at that point would reach. A picture or panel lying over the
                // button and taking the tap would be returned instead, and its path printed.
                EXPECT_EQ(w.driver.HitAt(*centre), &button->gameObject()) << path;
            }
            // A template in which no button is found would pass the loop without a single check;
            // this makes it fail.
            EXPECT_GT(buttons, 0);
            // Closed before the next template opens, so that it cannot lie over that one's buttons
            // and take their taps.
            screen->Close(true);
            w.world.Step(1);
        }
    }
}

}  // namespace
