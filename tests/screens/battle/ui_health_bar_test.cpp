// The battle screen's side bars: the width they animate to, how long that takes, what they count
// and what a change does to the change before it.
#include "screens/battle/ui_health_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "battle/sides/i_units_owner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/screens/battle/hud_test_world.h"

namespace {

// A side with counts and health set by the test.
class FakeSide final : public Engine::Component, public Bowfolk::IUnitsOwner {
    BOWFOLK_COMPONENT(FakeSide)

public:
    Engine::Event<>& OnUnitsStateChanged() override { return changed; }
    int TotalUnitCount() const override { return total; }
    int CurrentUnitCount() const override { return current; }
    float MaxHealth() const override { return maxHealth; }
    float Health() const override { return health; }
    std::vector<Bowfolk::Unit*> GetUnits() override { return {}; }
    void FreezeTick() override {}
    // All four values are written before the event is raised, so a handler that reads the side
    // back sees one consistent state. The arguments run living units, all units, health, maximum
    // health.
    void Set(int now, int of, float hp, float maxHp) {
        current = now;
        total = of;
        health = hp;
        maxHealth = maxHp;
        changed.Invoke();
    }

    Engine::Event<> changed;
    // The side starts full, 10 of 10 units and 100 of 100 health, so its share is 1 by either
    // measure until a test calls Set.
    int total = 10, current = 10;
    float maxHealth = 100.0f, health = 100.0f;
};

// Both bars start at the full width of 385. The tests take 45 as the minimum, which leaves a span
// of 340 to share out: a share of s ends at 45 + 340 x s.
const std::string kBar = R"({"name": "Bar", "components": [)" + HudTest::Rect(0.5f, 0.5f, 0, 0, 400, 80) +
                         R"(, {"type": "UIHealthBar", "fields": {"unitsCount": "Count", "healthBar": "Fill",
                             "whiteBar": "White"}}],
    "children": [
      {"name": "White", "components": [)" +
                         HudTest::Rect(0, 0.5f, 0, 0, 385, 80) +
                         R"(]},
      {"name": "Fill", "components": [)" +
                         HudTest::Rect(0, 0.5f, 0, 0, 385, 80) +
                         R"(]},
      {"name": "Count", "components": [)" +
                         HudTest::Rect(0.5f, 0.5f, 0, 0, 100, 60) + R"(, {"type": "Text"}]}]})";

// Builds the bar and the side but leaves them unconnected, because each test calls Setup with its
// own choice of measure.
struct BarWorld : HudTest::HudWorld {
    BarWorld() {
        Engine::ComponentRegistry::Of(world).Register<FakeSide>();
        root = Build(kBar);
        bar = root ? root->GetComponent<Bowfolk::UIHealthBar>() : nullptr;
        side = world.CreateGameObject("Side")->AddComponent<FakeSide>();
    }
    float FillWidth() const { return Find("Fill")->sizeDelta().x; }
    float WhiteWidth() const { return Find("White")->sizeDelta().x; }
    std::string Count() const {
        return root->transform().Find("Count")->gameObject().GetComponent<Engine::Text>()->text();
    }
    // The cast is unchecked, so the name has to be that of a child with a RectTransform, as Fill,
    // White and Count are.
    Engine::RectTransform* Find(const char* name) const {
        return static_cast<Engine::RectTransform*>(root->transform().Find(name));
    }

    Engine::GameObject* root = nullptr;
    Bowfolk::UIHealthBar* bar = nullptr;
    FakeSide* side = nullptr;
};

TEST(UIHealthBar, AShareIsAFloatingPointDivisionClampedToZeroAndOneAndZeroWithoutAWhole) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1 of 3 would come out as 0 in integer division, and 6 of 4 is 1.5 before the clamp. NaN
    // needs care of its own: ordering comparisons with it are false, so a clamp built from them
    // alone lets it through.
    const struct {
        float part, whole, share;
    } cases[] = {{3, 4, 0.75f}, {1, 3, 1.0f / 3.0f}, {0, 0, 0},   {5, 0, 0},  {5, -2, 0},
                 {-1, 4, 0},    {6, 4, 1},           {nan, 4, 0}, {2, nan, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
        EXPECT_FLOAT_EQ(Bowfolk::UIHealthBar::Share(c.part, c.whole), c.share);
    }
}

TEST(UIHealthBar, AChangeTakesTheWaitTimeScaledByOldOverNewWidthAndNoTimeForAnEmptyWidth) {
    // The rule is wait x current / next. Halving 385 to 192.5 takes 0.5 x 2 = 1 s, while growing
    // from 45 to 385 takes about 0.06 s, so a bar falls slowly and refills fast.
    const struct {
        float current, next, seconds;
    } cases[] = {
        {385, 385, 0.5f}, {385, 192.5f, 1.0f}, {45, 385, 0.5f * 45 / 385}, {100, 0, 0}, {100, -5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " to " + std::to_string(c.next));
        const float seconds = Bowfolk::UIHealthBar::DurationFor(0.5f, c.current, c.next);
        // Dividing by a next width of 0 would give infinity, and a tween of that length would
        // never end.
        EXPECT_TRUE(std::isfinite(seconds));
        EXPECT_FLOAT_EQ(seconds, c.seconds);
    }
}

// The player's bar measures living units and the enemy's health; a side with nothing left, or
// with totals of 0 or below, sits at the minimum width with a count of 0.
TEST(UIHealthBar, TheBarEndsAtItsShareOfTheSpanAboveTheMinimumWidth) {
    // Half of the span is 170 and a quarter is 85. The negative row matters because -3 / -10 is a
    // plausible 0.3 when simply divided, so the sign of the total has to be checked first. The
    // text shows living units whichever measure sets the width.
    const struct {
        const char* name;
        bool countOnly;
        int current, total;
        float health, maxHealth;
        float width;
        const char* count;
    } cases[] = {
        {"half the units, all the health, counted", true, 5, 10, 100, 100, 45 + 170, "5"},
        {"half the units, all the health, by health", false, 5, 10, 100, 100, 385, "5"},
        {"a hurt living unit does not shorten a counted bar", true, 10, 10, 10, 100, 385, "10"},
        {"a quarter of the health", false, 10, 10, 25, 100, 45 + 85, "10"},
        {"everyone dead", true, 0, 10, 0, 100, 45, "0"},
        {"no units ever", true, 0, 0, 0, 0, 45, "0"},
        {"negative totals", false, -3, -10, -5, -100, 45, "0"},
        {"more health than the maximum", false, 10, 10, 150, 100, 385, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarWorld w;
        ASSERT_NE(w.bar, nullptr);
        w.bar->Setup({w.side}, "", c.countOnly);
        // Lets whatever Setup started come to rest, so the change below is measured from a settled
        // bar.
        w.Run(2.0f);
        w.side->Set(c.current, c.total, c.health, c.maxHealth);
        // A fall to the minimum takes 0.5 s x 385 / 45, and the trailing bar as long again.
        w.Run(9.5f);
        // The longest fall is about 4.28 s for each bar, 8.56 s for the two in turn, which fits in
        // the 9.5 s run.
        EXPECT_NEAR(w.FillWidth(), c.width, 0.01f);
        EXPECT_NEAR(w.WhiteWidth(), c.width, 0.01f) << "the trailing bar follows";
        EXPECT_EQ(w.Count(), c.count);
        EXPECT_FLOAT_EQ(w.Find("Fill")->sizeDelta().y, 80.0f);
    }
}

// Each change kills the last width tweens, finishes the last shake where it started, and the
// trailing bar waits the new duration before it moves.
TEST(UIHealthBar, ARapidChangeReplacesTheLastOneAndTheTrailingBarWaitsItsDuration) {
    BarWorld w;
    w.bar->Setup({w.side}, "", false);
    w.Run(2.0f);
    const Engine::Vector2 home = w.Find("Fill")->anchoredPosition();
    w.side->Set(10, 10, 50, 100);
    w.world.Step(3);
    // These handles are kept so that the first tweens can still be asked about after the bar has
    // moved on to new ones. The checks after the second Set come with no step between, so the
    // replacement has to happen inside the event call.
    const Engine::Tween first = w.bar->barTween();
    const Engine::Tween firstShake = w.bar->barShake();
    ASSERT_TRUE(first.IsActive());
    w.side->Set(10, 10, 20, 100);
    EXPECT_FALSE(first.IsActive()) << "the first width tween is killed";
    EXPECT_FALSE(firstShake.IsActive()) << "and its shake completed";
    // Nothing has stepped since the second change, so the fill still has the width at which its
    // first tween was cut off. The new target is 45 + 68 = 113, which makes the duration at most
    // about 1.7 s.
    const float duration = Bowfolk::UIHealthBar::DurationFor(0.5f, w.FillWidth(), 45 + 0.2f * 340);
    const float whiteBefore = w.WhiteWidth();
    w.Run(duration * 0.9f);
    EXPECT_FLOAT_EQ(w.WhiteWidth(), whiteBefore) << "the trailing bar waits";
    // With the run before it this comes to 2.1 durations and 0.6 s, enough for the wait and then
    // the trailing bar's own move.
    w.Run(duration * 1.2f + 0.6f);
    EXPECT_NEAR(w.WhiteWidth(), 45 + 0.2f * 340, 0.01f);
    // Had the first shake been stopped midway, the second would have started from a shifted
    // position and the fill would have come to rest off its place.
    EXPECT_NEAR(w.Find("Fill")->anchoredPosition().x, home.x, 0.01f);
    EXPECT_NEAR(w.Find("Fill")->anchoredPosition().y, home.y, 0.01f) << "the shake ends where it began";
}

// A side destroyed mid-battle reads as nothing left.
TEST(UIHealthBar, AGoneSideCountsAsEmpty) {
    BarWorld w;
    w.bar->Setup({w.side}, "", false);
    w.Run(2.0f);
    Engine::Destroy(&w.side->gameObject());
    w.world.Step(1);
    // The fake side raises no event when it is destroyed, so the bar is told to read its sides
    // again by hand.
    w.bar->UpdateOwnersInfo();
    w.Run(9.5f);
    EXPECT_NEAR(w.FillWidth(), 45.0f, 0.01f);
    EXPECT_EQ(w.Count(), "0");
}

}  // namespace
