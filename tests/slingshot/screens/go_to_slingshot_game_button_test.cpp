// The main game's way into the slingshot mode and the mode's way out: when the entry shows, the
// ticket count it shows, and that both only ask the scene loader.
#include "slingshot/screens/go_to_slingshot_game_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "persistence/configs/features_config.h"
#include "slingshot/contracts/i_slingshot_scene_loader.h"
#include "slingshot/screens/go_to_main_game_button.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using namespace SlingshotGame;
using Thornvale::Wallet::Amount;
using Thornvale::Wallet::ICurrencyType;

// Counts the requests; a switch is never under way.
class CountingLoader final : public ISlingshotSceneLoader {
public:
    // The request is counted and no scene is switched, so the buttons outlive the click and a test
    // can press them again.
    void LoadSlingshotScene() override { ++entered; }
    void LoadMainGameScene() override { ++left; }
    bool IsLoading() const override { return false; }
    int entered = 0;
    int left = 0;
};

// Holds a ticket balance and says when it changes.
class TicketWallet final : public Thornvale::Wallet::IWallet {
public:
    // The balance is written before the event goes out, because a listener reads it back through
    // GetAmountOf while the event is running and would otherwise show the old number.
    void SetTickets(int value) {
        tickets = value;
        updated_.Invoke();
    }
    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<const ICurrencyType&>& CurrencyUpdatedEvent() override { return currency_; }
    using IWallet::GetAmountOf;
    // Other currencies report zero, so an entry that asked for the wrong one would show 0 and fail
    // the test.
    Amount GetAmountOf(const ICurrencyType& type) const override {
        return type.Name() == "SlingshotTicket" ? Amount(tickets) : Amount(0);
    }
    using IWallet::GetAccountOf;
    Thornvale::Wallet::Account& GetAccountOf(const ICurrencyType&) override {
        // The method returns a reference and has no empty value to give back. Throwing makes an
        // unexpected call show up at once.
        throw std::logic_error("no accounts in this wallet");
    }
    // Adding does nothing and spending is refused, so the balance changes only where a test writes
    // it.
    void Add(const Thornvale::Wallet::Money&) override {}
    bool TrySpend(const Thornvale::Wallet::Money&) override { return false; }
    bool CanSpent(const Thornvale::Wallet::Money&) const override { return false; }
    using IWallet::Reset;
    void Reset(const ICurrencyType&) override {}
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>&) override { return false; }
    // Open to the tests, which can set a starting balance here without raising the event.
    int tickets = 0;

private:
    Engine::Event<> updated_;
    Engine::Event<const ICurrencyType&> currency_;
};

// The entry with its ticket text, and the mode's way out, as the menus' templates have them.
constexpr const char* kControls = R"({"name": "Controls", "components": [{"type": "RectTransform"}],
    "children": [
      {"name": "Entry", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 100}}}, {"type": "Image"},
         {"type": "Button"},
         {"type": "GoToSlingshotGameButton", "fields": {"ticketsCount": "Entry/Tickets", "button": "Entry"}}],
       "children": [{"name": "Tickets", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Exit", "components": [
         {"type": "RectTransform", "fields": {"anchoredPosition": {"x": 300, "y": 0}, "sizeDelta": {"x": 200, "y": 100}}},
         {"type": "Image"}, {"type": "Button"}, {"type": "GoToMainGameButton", "fields": {"button": "Exit"}}]}]})";

// Builds a screen world whose container hands out the objects held here. The tests keep the same
// pointers, so a change to the features, the level or the wallet is what the injected buttons see.
struct ButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
    std::shared_ptr<TicketWallet> wallet = std::make_shared<TicketWallet>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();

    ButtonFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        // Both button types are registered by the time the template is instantiated, since it
        // refers to its components by name.
        registry.Register<GoToSlingshotGameButton>();
        registry.Register<GoToMainGameButton>();
        w.container.Bind<ISlingshotSceneLoader>().FromInstance(loader);
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        w.container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        w.Open();
        w.Write("Test/Controls", kControls);
    }

    // The controls after their first frame.
    void Make() {
        // The template is placed under the canvas and injected through the hook, then one frame is
        // run so that the buttons have started before a test looks at them. A failed assertion in
        // here leaves this helper only; the calling test goes on.
        Engine::InstantiateOptions options;
        options.parent = &w.canvas->transform();
        options.inject = [this](Engine::GameObject& root) { w.container.InjectGameObject(root); };
        ASSERT_NE(
            w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Test/Controls", options),
            nullptr);
        w.world.Step(1);
    }
};

// Each row: the mode's switch, its unlock level and the main game's current level index.
TEST_F(ButtonFixture, TheEntryShowsOnlyWithTheModeOnAndItsLevelReachedDecidedWhenItStarts) {
    struct Case {
        bool enabled;
        int unlockAt, current;
        bool shown;
    };
    // The entry needs the switch on and a current level at or above the unlock level. Level 2 of 2
    // shows it and level 1 of 2 does not; with the mode off even level 9 is not enough; an unlock
    // level of 0 is met by the first index.
    const Case cases[] = {{true, 2, 2, true}, {true, 2, 1, false}, {false, 2, 9, false}, {true, 0, 0, true}};
    for (const Case& c : cases) {
        // The three values are set before the controls are made, because the entry decides once,
        // when it starts.
        features->SlingshotModeEnabled = c.enabled;
        features->SlingshotModeUnlockAtLevel = c.unlockAt;
        levels->SetCurrentLevel(c.current);
        Make();
        // The entry has to be found while it is hidden as well, since two of the rows expect
        // exactly that.
        Engine::GameObject* entry = w.driver.Find("Controls/Entry", false);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->activeSelf(), c.shown) << c.enabled << " " << c.unlockAt << " " << c.current;
        // Reaching the level later does not show it.
        levels->SetCurrentLevel(100);
        w.world.Step(1);
        EXPECT_EQ(entry->activeSelf(), c.shown);
        // The whole tree is destroyed through the entry's parent, and a frame is run so that it is
        // gone before the next row builds another one under the same name.
        Engine::Destroy(&entry->transform().parent()->gameObject());
        w.world.Step(1);
    }
}

TEST_F(ButtonFixture, TheEntryShowsTheTicketsAsTheyChangeAndBothButtonsOnlyAskTheLoader) {
    features->SlingshotModeEnabled = true;
    // The unlock level stays at the config's default here, and level 5 has to reach it, or the
    // clicks below would find no visible entry.
    levels->SetCurrentLevel(5);
    // Set without the event and before the controls exist, so the "3" proves that the entry reads
    // the balance when it starts.
    wallet->tickets = 3;
    Make();
    EXPECT_EQ(w.driver.ReadText("Controls/Entry/Tickets"), "3");
    // This time the event is raised, and the text has to follow without a new frame. The expected
    // string comes from the same formatting as the wallet's amounts, so the test does not fix the
    // short form itself.
    wallet->SetTickets(12500);
    EXPECT_EQ(w.driver.ReadText("Controls/Entry/Tickets"), Amount(12500).ToStringFormatted())
        << "the wallet's short form";

    // The loader never reports a switch under way, so both clicks have to reach it and are counted
    // separately.
    EXPECT_TRUE(w.driver.Click("Controls/Entry"));
    EXPECT_TRUE(w.driver.Click("Controls/Entry"));
    EXPECT_TRUE(w.driver.Click("Controls/Exit"));
    EXPECT_EQ(loader->entered, 2) << "the loader, not the button, refuses a second request";
    EXPECT_EQ(loader->left, 1);
}

}  // namespace
