/*
 * Checks which icon a rewarded-ad view shows: the default sprite, or the logo of the held currency
 * when the reward service offers it. The fake service and the view share one wallet, so a test
 * changes the amount and then raises the service's event by hand. Changing the wallet alone
 * notifies nobody.
 */
#include "framework/ui/rewarded_ad_view.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/framework/ui/screen_test_world.h"

namespace RewardedAdViewTest {

using Thornvale::UI::RewardSource;

// The reward service as the economy would answer it: Davizer rewards while the wallet holds one.
class Rewards final : public Thornvale::UI::IRewardAvailability {
public:
    explicit Rewards(std::shared_ptr<ScreenTest::FakeWallet> wallet) : wallet_(std::move(wallet)) {}
    bool IsRewardAvailableFor(RewardSource source) const override {
        return source == RewardSource::Davizer && wallet_->GetAmountOf("Davizer") > 0;
    }
    Engine::Event<>& Updated() override { return updated; }
    // Public so that tests can raise it and count its handlers.
    Engine::Event<> updated;

private:
    std::shared_ptr<ScreenTest::FakeWallet> wallet_;
};

struct RewardedAdViewFixture : testing::Test {
    Engine::World world;
    std::shared_ptr<ScreenTest::FakeWallet> wallet = std::make_shared<ScreenTest::FakeWallet>();
    // Built from wallet, so it must stay declared after it.
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>(wallet);
    Engine::Image* icon = nullptr;
    Thornvale::UI::RewardedAdView* view = nullptr;

    RewardedAdViewFixture() {
        Engine::GameObjectOptions options;
        // Holds back the component's lifecycle until ReleaseLifecycle below, so the view has its
        // services, icon and default sprite before it starts.
        options.deferLifecycle = true;
        Engine::GameObject* go = world.CreateGameObject("Rewarded", std::move(options));
        icon = go->AddComponent<Engine::Image>();
        view = go->AddComponent<Thornvale::UI::RewardedAdView>();
        view->SetServices(rewards, wallet);
        view->SetIcon(icon);
        view->SetDefaultSprite("icon_ad");
        world.ReleaseLifecycle(*go);
    }
};

TEST_F(RewardedAdViewFixture, ShowsTheDavizerWhileOneIsHeldAndSwitchesOnTheNextUpdate) {
    EXPECT_EQ(icon->spriteName(), "icon_ad");
    wallet->amounts["Davizer"] = 1;
    EXPECT_EQ(icon->spriteName(), "icon_ad") << "nothing changes before the service says so";
    rewards->updated.Invoke();
    // The name comes from FakeWallet::LogoOf, which puts "icon_" before the currency.
    EXPECT_EQ(icon->spriteName(), "icon_Davizer");
}

TEST_F(RewardedAdViewFixture, WithUpdatingOffTheIconStaysAndTurningItOnRefreshesAtOnce) {
    view->SetUpdateView(false);
    wallet->amounts["Davizer"] = 3;
    // This event passes without effect, so the icon seen after switching on comes from
    // SetUpdateView itself.
    rewards->updated.Invoke();
    EXPECT_EQ(icon->spriteName(), "icon_ad");
    view->SetUpdateView(true);
    EXPECT_EQ(icon->spriteName(), "icon_Davizer");
}

TEST_F(RewardedAdViewFixture, ADisabledViewNoLongerListens) {
    view->SetEnabled(false);
    wallet->amounts["Davizer"] = 1;
    rewards->updated.Invoke();
    EXPECT_EQ(icon->spriteName(), "icon_ad");
    // The unchanged icon alone could also mean an ignored event; a count of zero shows the view
    // has unsubscribed.
    EXPECT_EQ(rewards->updated.handlerCount(), 0u);
    view->SetEnabled(true);
    EXPECT_EQ(icon->spriteName(), "icon_Davizer") << "enabling refreshes";
}

}  // namespace RewardedAdViewTest
