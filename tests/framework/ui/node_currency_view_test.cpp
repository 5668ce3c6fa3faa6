/*
 * Follows the gold balance from the fake wallet to the label of the menu's currency node. The
 * fixture sets 100 gold and opens the menu, then tests change the wallet and ask the controller to
 * update the nodes. The shown value lags behind the wallet while a count runs, so tests step the
 * world before reading the final amount.
 */
#include "framework/ui/node_currency_view.h"

#include <gtest/gtest.h>

#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace NodeCurrencyViewTest {

using Thornvale::UI::NodeCurrencyView;
using Thornvale::UI::UINodeId;

struct CurrencyNodeFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    Thornvale::UI::UIController* c = &w.Open();
    NodeCurrencyView* gold = nullptr;

    CurrencyNodeFixture() {
        // Set before the menu opens, since the first test expects this balance without a further
        // update.
        w.wallet->amounts["Gold"] = 100;
        Engine::Task<Thornvale::UI::UIMenuScreen*> menu =
            c->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        EXPECT_TRUE(w.Await(menu));
        // The cast gives null for a missing node or one of another type, so each test asserts gold
        // before using it.
        gold = dynamic_cast<NodeCurrencyView*>(c->GetNodeByID(UINodeId::Gold));
    }
    std::string Label() const { return w.driver.ReadText("Screens/Gold/Value"); }
};

TEST_F(CurrencyNodeFixture, ShowsTheBalanceWhenFirstHandedToAScreen) {
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->currentValue(), 100);
    EXPECT_EQ(Label(), "100");
}

TEST_F(CurrencyNodeFixture, AnUnchangedBalanceIsRewrittenWithoutAnimation) {
    ASSERT_NE(gold, nullptr);
    // Overwrites the label behind the view's back; reading 100 afterwards proves the text was
    // written again although the balance is the same.
    w.driver.Find("Screens/Gold/Value")->GetComponent<Engine::Text>()->SetText("stale");
    c->UpdateNodes();
    EXPECT_EQ(Label(), "100");
    EXPECT_FALSE(gold->IsAnimating());
}

TEST_F(CurrencyNodeFixture, AChangedBalanceCountsToTheNewAmountWithAPunch) {
    ASSERT_NE(gold, nullptr);
    w.wallet->amounts["Gold"] = 160;
    c->UpdateNode(gold);
    EXPECT_TRUE(gold->IsAnimating());
    w.world.Step(15);  // a quarter second into the half-second count
    EXPECT_GT(gold->currentValue(), 100);
    EXPECT_LT(gold->currentValue(), 160);
    EXPECT_EQ(Label(), std::to_string(gold->currentValue()));
    // A change in the middle of a count first lands on the old target, then counts on.
    w.wallet->amounts["Gold"] = 500;
    c->UpdateNode(gold);
    // 40 frames are about 0.67 s, longer than the half-second count.
    w.world.Step(40);
    EXPECT_EQ(gold->currentValue(), 500);
    EXPECT_EQ(Label(), "500");
    EXPECT_NEAR(gold->transform().localScale().x, 1.0f, 1e-4f) << "the punch ends where it started";
}

TEST_F(CurrencyNodeFixture, WithoutAnimationTheLabelJumps) {
    ASSERT_NE(gold, nullptr);
    gold->SetAnimateOnUpdate(false);
    w.wallet->amounts["Gold"] = 42;
    c->UpdateNodes();
    EXPECT_EQ(Label(), "42");
    EXPECT_EQ(gold->currentValue(), 42);
    EXPECT_FALSE(gold->IsAnimating());
}

}  // namespace NodeCurrencyViewTest
