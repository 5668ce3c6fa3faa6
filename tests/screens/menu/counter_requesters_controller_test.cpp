// The tabs' attention badges: a badge shows while any of its requesters is dirty and hides when the
// last one clears, a requester raises its event only when its flag changes, and a locked tab is
// never badged however often its source says something changed.
#include "screens/menu/counter_requesters_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "collection/contracts/i_hero_manager.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/scene/template_instantiator.h"
#include "framework/commands/provider.h"
#include "meta/features/screen_access/screen_access.h"
#include "screens/menu/a_counter_requester.h"
#include "screens/menu/counter.h"
#include "screens/menu/ui_main_panel_button.h"
#include "tests/screens/game_screen_test_world.h"
#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

// A requester a test sets dirty or clean by hand.
class ManualRequester final : public Bowfolk::ACounterRequester {
    BOWFOLK_COMPONENT(ManualRequester)

public:
    // Templates below give A and B no menuButton, so these requesters stand without a tab that
    // could be locked.
    ManualRequester() : ACounterRequester("menuButton") {}
    // Setting this changes nothing by itself; CheckCondition carries it into the dirty flag.
    bool condition = false;
    int changes = 0;
    void CheckCondition() override { SetDirty(condition); }

protected:
    // The requester listens to its own change event in place of an outside source, so changes
    // counts the events raised rather than the calls to CheckCondition.
    Engine::Connection SubscribeToSource() override {
        return OnCounterChanged().Subscribe([this] { ++changes; });
    }
};

class FakeAccess final : public Thornvale::Bowfolk::UI::ScreenAccess {
    BOWFOLK_COMPONENT(FakeAccess)

public:
    // Flipping this tells no one; a test passes the access to the button again to have it read.
    bool open = false;
    int32_t LevelToUnlock() const override { return 9; }
    bool IsUnlocked() const override { return open; }
};

// A hero manager reduced to one switch: gemsUpgrade decides whether a hero can be bought, whatever
// the wallet holds. It is a component, so its game object owns it and the fixture keeps only a
// plain pointer.
class FakeHeroes final : public Engine::Component, public Bowfolk::IHeroManager {
public:
    bool gemsUpgrade = true;
    const std::vector<Bowfolk::Settings::HeroArchetype>& Heroes() const override { return heroes_; }
    void InitHeroes() override {}
    int HeroCount() const override { return 1; }
    bool HaveGemsBuyAnyHero() const override { return gemsUpgrade; }
    bool IsBalloonLevel() const override { return false; }
    // Calls back at once, on the caller's stack. An empty callback would throw
    // std::bad_function_call.
    void TryShowBallon(std::function<void()> callback) override { callback(); }

private:
    std::vector<Bowfolk::Settings::HeroArchetype> heroes_;
};

// The badge is the template's root, so "." names the object with the Counter, and A and B are its
// direct children.
constexpr const char* kTwoRequesters = R"({ "name": "Badge", "components": [
    { "type": "RectTransform" }, { "type": "Counter" },
    { "type": "CounterRequestersController", "fields": { "counter": ".", "requesters": ["A", "B"] } } ],
  "children": [ { "name": "A", "components": [ { "type": "RectTransform" }, { "type": "ManualRequester" } ] },
                { "name": "B", "components": [ { "type": "RectTransform" }, { "type": "ManualRequester" } ] } ] })";

// Paths start at the template's root, not at the object holding the field: on the Badge child, "."
// means Tab and the counter is still written as "Badge".
constexpr const char* kHeroesTab = R"({ "name": "Tab", "components": [
    { "type": "RectTransform" }, { "type": "FakeAccess" }, { "type": "UIMainPanelButton" } ],
  "children": [ { "name": "Badge", "components": [
    { "type": "RectTransform" }, { "type": "Counter" },
    { "type": "HeroesCounterRequester", "fields": { "menuButton": "." } },
    { "type": "CounterRequestersController", "fields": { "counter": "Badge", "requesters": ["Badge"] } } ] } ] })";

struct CounterFixture : testing::Test {
    CounterFixture() {
        // The templates name these two components as strings, so both types are registered before
        // a template is instantiated.
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<ManualRequester>();
        registry.Register<FakeAccess>();
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        Thornvale::Core::BindProvider<Bowfolk::IHeroManager>(w.container);
        heroes = w.world.CreateGameObject("Heroes")->AddComponent<FakeHeroes>();
        // The provider is bound without a manager; this hands it the fake, ahead of any template
        // that asks for one.
        w.container.Resolve<Thornvale::Core::IRegistry<Bowfolk::IHeroManager>>()->Registry(heroes);
        w.Open();
    }
    // Writes the JSON under the given name, then instantiates it by that name beneath the canvas,
    // with injection from the fixture's container so that requesters get the fake wallet and
    // heroes.
    Engine::GameObject* Make(const char* name, const char* json) {
        w.Write(name, json);
        Engine::InstantiateOptions options;
        options.parent = &w.canvas->transform();
        options.inject = [this](Engine::GameObject& root) { w.container.InjectGameObject(root); };
        return w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
    }
    // The badge hides by shrinking, not by being deactivated, so its scale tells what is seen on
    // screen. One axis is enough.
    static float Scale(const Engine::GameObject& o) { return o.transform().localScale().x; }

    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<MenuUpgradeTest::GoldWallet> wallet = std::make_shared<MenuUpgradeTest::GoldWallet>();
    FakeHeroes* heroes = nullptr;
};

TEST_F(CounterFixture, TwoRequestersOnOneBadgeShowItWhileEitherIsDirtyAndHideItWithTheLast) {
    Engine::GameObject* badge = Make("Tests/TwoRequesters", kTwoRequesters);
    ASSERT_NE(badge, nullptr);
    // Lets the components start and subscribe before a condition changes.
    w.world.Step(2);
    auto* counter = badge->GetComponent<Bowfolk::Counter>();
    auto* a = w.driver.Find("Badge/A")->GetComponent<ManualRequester>();
    auto* b = w.driver.Find("Badge/B")->GetComponent<ManualRequester>();
    EXPECT_FALSE(counter->Shown());
    EXPECT_FLOAT_EQ(Scale(*badge), 0.0f) << "born hidden";

    a->condition = true;
    a->CheckCondition();
    EXPECT_TRUE(counter->Shown());
    // Shown turns true at once, but the scale is animated, so it is read only after 30 frames. The
    // hiding at the end waits in the same way.
    w.world.Step(30);
    EXPECT_FLOAT_EQ(Scale(*badge), 1.0f);

    b->condition = true;
    b->CheckCondition();
    // Here a is asked a second time with its condition unchanged, and its count of changes must
    // stay at 1.
    a->CheckCondition();
    EXPECT_EQ(a->changes, 1) << "a condition still true raises nothing";
    a->condition = false;
    a->CheckCondition();
    EXPECT_TRUE(counter->Shown()) << "the other requester still holds the badge";
    b->condition = false;
    b->CheckCondition();
    EXPECT_FALSE(counter->Shown());
    w.world.Step(30);
    EXPECT_FLOAT_EQ(Scale(*badge), 0.0f);
}

TEST_F(CounterFixture, ALockedTabIsNeverBadgedAndUnlockingWaitsForTheNextChange) {
    Engine::GameObject* tab = Make("Tests/HeroesTab", kHeroesTab);
    ASSERT_NE(tab, nullptr);
    auto* access = tab->GetComponent<FakeAccess>();
    auto* button = tab->GetComponent<Bowfolk::UIMainPanelButton>();
    button->SetAccess(*access);
    ASSERT_TRUE(button->IsBlocked());
    w.world.Step(2);
    auto* counter = w.driver.Find("Tab/Badge")->GetComponent<Bowfolk::Counter>();
    EXPECT_FALSE(counter->Shown());
    // Adding gold raises the wallet's update event, which makes the heroes requester check again.
    // The fake heroes ignore the sum, so only the event matters.
    wallet->Add(
        Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(), 100));
    EXPECT_FALSE(counter->Shown()) << "a locked tab calls for nothing";

    access->open = true;
    // The button takes the new access here, yet the badge stays hidden until the wallet next
    // reports a change.
    button->SetAccess(*access);
    EXPECT_FALSE(counter->Shown()) << "unlocking alone asks no requester";
    wallet->Add(
        Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(), 100));
    EXPECT_TRUE(counter->Shown());
    heroes->gemsUpgrade = false;
    // One more coin serves only as the event that makes the requester notice that no hero can be
    // bought now.
    wallet->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(), 1));
    EXPECT_FALSE(counter->Shown());
}

}  // namespace
