// The loading scene's update prompt as shipped: its reward slots, the later button only for an
// update that may wait, the update button opening the store page, and the later button letting
// start-up go on.
#include "meta/force_update/view/force_update_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/force_update/view/reward_item_view.h"
#include "tests/meta/force_update/force_update_rig.h"

namespace {

using Bowfolk::ForceUpdate::View::ForceUpdateWindow;
using Bowfolk::ForceUpdate::View::RewardItemView;
using Reward = Thornvale::ForceUpdate::ForceUpdateReward;

// The shown slots as "amount icon".
std::vector<std::string> ShownSlots(const ForceUpdateWindow& window) {
    std::vector<std::string> shown;
    for (const auto& slot : window.rewardItems()) {
        RewardItemView* view = slot.Get();
        // An empty slot reference or a hidden slot is left out, so text kept by a slot that is
        // switched off cannot count as shown. The order is that of the window's slots.
        if (!view || !view->gameObject().activeSelf()) continue;
        shown.push_back(view->amountText()->text() + " " + view->iconImage()->spriteName());
    }
    return shown;
}

// One call of Setup: the rewards passed in, the slots it must show in order, and the warnings it
// must log. An empty warnings list demands silence, since the count is compared too.
struct SlotsCase {
    const char* name;
    std::vector<Reward> rewards;
    std::vector<std::string> shown;
    std::vector<std::string> warnings;
};

// The overflow case, traced: Gold 1 opens the first slot, Gem 2 the second and Davizer 3 the
// third; gold 4 joins the first for 1 + 4 = 5 and needs no slot; Zeus is a fourth currency with no
// slot left, which gives the one warning.
TEST(ForceUpdateWindow, EachCurrencyTakesOneSlotWithItsSummedAmount) {
    const SlotsCase cases[] = {
        {"the same currency in any case is summed under its first name",
         {{"Gold", 100}, {"gold", 50}, {"Gem", 5}},
         {"150 icon_gold", "5 icon_gem"},
         {}},
        {"a type without display data takes no slot",
         {{"Rubies", 9}, {"Gem", 5}},
         {"5 icon_gem"},
         {"Currency data not found for type: Rubies"}},
        {"a currency with display data that is neither gold nor gems takes a slot",
         {{"Davizer", 3}},
         {"3 icon_davizer"},
         {}},
        {"more currencies than slots: the rest are not shown",
         {{"Gold", 1}, {"Gem", 2}, {"Davizer", 3}, {"gold", 4}, {"Zeus", 1}},
         {"5 icon_gold", "2 icon_gem", "3 icon_davizer"},
         {"Not enough RewardItemView slots for all rewards. Missing slot for Zeus"}},
        {"no rewards: every slot hidden", {}, {}, {}},
    };
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForceUpdateTest::Rig rig;
        ForceUpdateWindow* window = rig.BuildPrompt();
        ASSERT_NE(window, nullptr);
        // The expected lists rest on three slots; with a fourth, the overflow case would have room
        // for Zeus and lose its warning.
        ASSERT_EQ(window->rewardItems().size(), 3u);
        Engine::LogCapture log;
        window->Setup(c.rewards, rig.config, "1.2.0");
        EXPECT_EQ(ShownSlots(*window), c.shown);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings.size());
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, warning));
    }
}

TEST(ForceUpdateWindow, OnlyAnUpdateThatMayWaitOffersTheLaterButton) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "may wait");
        ForceUpdateTest::Rig rig;
        rig.config->IsForce = forced;
        ForceUpdateWindow* window = rig.BuildPrompt();
        ASSERT_NE(window, nullptr);
        // Made active first, so that an inactive window at the end is the work of the later press.
        window->gameObject().SetActive(true);
        window->Setup(rig.config->Rewards, rig.config, "1.2.0");
        EXPECT_EQ(window->laterButton()->gameObject().activeSelf(), !forced);
        EXPECT_TRUE(window->updateButton()->gameObject().activeSelf());
        // Even asked from code, a forced prompt stays up.
        int later = 0;
        Engine::Connection heard = window->ClickedLater().Subscribe([&] { ++later; });
        // The forced prompt hides this button, so its handler is called directly; the other run
        // presses the button and so covers its link to the handler as well.
        if (forced)
            window->OnLaterClicked();
        else
            window->laterButton()->Press();
        EXPECT_EQ(later, forced ? 0 : 1);
        EXPECT_EQ(window->gameObject().activeSelf(), forced);
        // A report is the event's name and the version given to Setup. The refused request must
        // not be reported either.
        EXPECT_EQ(rig.fired,
                  forced ? std::vector<std::string>{} : std::vector<std::string>{"ClickedLaterButton 1.2.0"});
    }
}

TEST(ForceUpdateWindow, TheUpdateButtonOpensTheStorePageAndThePromptStays) {
    ForceUpdateTest::Rig rig;
    ForceUpdateWindow* window = rig.BuildPrompt();
    ASSERT_NE(window, nullptr);
    window->gameObject().SetActive(true);
    window->Setup(rig.config->Rewards, rig.config, "1.2.0");
    window->updateButton()->Press();
    EXPECT_EQ(rig.opener->opened, std::vector<std::string>{rig.config->GooglePlayUrl});
    EXPECT_EQ(rig.fired, std::vector<std::string>{"ClickedUpdateButton 1.2.0"});
    EXPECT_TRUE(window->gameObject().activeSelf());

    // No store page configured: said once per press, nothing opens.
    rig.config->GooglePlayUrl.clear();
    // The config is changed after Setup and without another one, so the window must read the
    // address at the press.
    Engine::LogCapture log;
    window->updateButton()->Press();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Store URL is not configured in ForceUpdateConfig"));
    // Still the page from the first press; the report count below grows to two all the same, so
    // reporting must not depend on an address.
    EXPECT_EQ(rig.opener->opened.size(), 1u);
    EXPECT_EQ(rig.fired.size(), 2u) << "the press is still reported";
}

}  // namespace
