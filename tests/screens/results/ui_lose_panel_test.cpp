// The lose panel's entrance: from its lifted, transparent, empty start it settles at its place,
// counts up to the battle's gold (none counts to "+0") and brings up the fast restart always and
// the rewarded-gold button only when it is offered.
#include "screens/results/ui_lose_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "screens/results/ui_lose_screen.h"
#include "tests/screens/results/result_screens_rig.h"

namespace {

struct PanelCase {
    int32_t gold;
    bool offered;
    const char* text;
};
[[maybe_unused]] void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.gold << " gold" << (c.offered ? ", offered" : "");
}

class LosePanelEntrance : public testing::TestWithParam<PanelCase> {
protected:
    ResultScreensTest::Rig rig;

    float ScaleOf(const std::string& piece) const {
        return rig.w.driver.Find("UILoseScreen/LosePanel/" + piece)->transform().localScale().x;
    }
};

TEST_P(LosePanelEntrance, CountsUpToTheBattlesGoldAndBringsUpItsButtons) {
    const PanelCase& c = GetParam();
    rig.backpack->gold = c.gold;
    rig.reward->available = c.offered;
    ASSERT_NE(rig.Open<Bowfolk::UILoseScreen>("UILoseScreen"), nullptr);
    Engine::GameObject* panel = rig.w.driver.Find("UILoseScreen/LosePanel");
    ASSERT_NE(panel, nullptr);
    auto* rect = dynamic_cast<Engine::RectTransform*>(&panel->transform());
    ASSERT_NE(rect, nullptr);

    rig.w.world.Step(2);  // the first frame starts the panel from its start position
    EXPECT_GT(rect->anchoredPosition().y, 200.0f) << "lifted by offsetY";
    EXPECT_LT(panel->GetComponent<Engine::CanvasGroup>()->alpha(), 0.2f);
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 0.0f);
    EXPECT_EQ(rig.w.driver.ReadText("UILoseScreen/LosePanel/Coins/Count"), "0");

    rig.w.world.Step(130);  // 0.5 s in, four pops of 0.3 s and the count-up
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(rig.w.driver.ReadText("UILoseScreen/LosePanel/Coins/Count"), c.text);
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Coins"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("FastRestartButton"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("AdRewardButton"), c.offered ? 1.0f : 0.0f);
    EXPECT_EQ(rig.w.driver.IsActive("UILoseScreen/LosePanel/AdRewardButton"), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Table, LosePanelEntrance,
                         testing::Values(PanelCase{37, true, "+37"}, PanelCase{0, true, "+0"},
                                         PanelCase{0, false, "+0"}, PanelCase{12500, false, "+12.5K"}),
                         [](const testing::TestParamInfo<PanelCase>& row) {
                             return "Gold" + std::to_string(row.param.gold) +
                                    (row.param.offered ? "Offered" : "");
                         });

}  // namespace
