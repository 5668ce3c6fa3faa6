// The flying reward icons: a reward object releases its icons to the counter and reports each
// arrival and then the end once, a count below one completes at once, and a reward type without
// a flying object is one error and still completes.
#include "screens/menu/reward_object_ui.h"

#include <gtest/gtest.h>

#include "economy/reward_particles/currency_view_attractor.h"
#include "economy/reward_particles/particles_attractors.h"
#include "engine/ui/rect_transform.h"
#include "screens/menu/reward_type.h"
#include "screens/menu/ui_resource.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::RewardObjectUI;

// A kind of reward flying as a fixed number of icons from a given template.
class IconsReward final : public Gameplay::UI::RewardType {
public:
    IconsReward(std::string prefab, int icons) : prefab_(std::move(prefab)), icons_(icons) {}
    std::string RewardObjectPrefab() const override { return prefab_; }
    // The reward's amount is ignored, so a test fixes the number of icons directly, including
    // none.
    int GetUIObjectsCount(float) const override { return icons_; }

private:
    std::string prefab_;
    int icons_;
};

// Holds a counter to fly to and an origin to fly from under the screen canvas, and counts the two
// callbacks separately so a test can compare arrivals with ends.
struct RewardObjectFixture : testing::Test {
    GameScreenTest::GameScreenWorld w;
    Engine::RectTransform* counter = nullptr;
    Engine::Transform* origin = nullptr;
    int parts = 0;
    int completions = 0;

    void SetUp() override {
        // Comes first, since the objects below are parented to the canvas.
        w.Open();
        Engine::GameObject& target = *w.world.CreateGameObject("Counter");
        counter = target.AddComponent<Engine::RectTransform>();
        target.transform().SetParent(&w.canvas->transform(), false);
        Engine::GameObject& from = *w.world.CreateGameObject("Origin");
        from.AddComponent<Engine::RectTransform>();
        from.transform().SetParent(&w.canvas->transform(), false);
        origin = &from.transform();
    }
    RewardObjectUI* Spawn(const Gameplay::UI::RewardType& type) {
        // The callbacks write to the fixture, which lives through the whole flight. The amount of
        // 100 does not affect the count here, as IconsReward ignores it.
        return RewardObjectUI::Spawn(
            w.world, type, 100.0f, *origin, counter, [this] { ++parts; }, [this] { ++completions; });
    }
};

TEST_F(RewardObjectFixture, ThreeIconsReportThreeArrivalsThenOneEndAndTheObjectGoes) {
    const IconsReward coins("UI/Rewards/MoneyRewardObject", 3);
    RewardObjectUI* object = Spawn(coins);
    ASSERT_NE(object, nullptr);
    // The object is destroyed during the test, so it is followed through a Ref that can be asked
    // whether it still exists; the plain pointer could not be tested afterwards.
    const Engine::Ref<Engine::GameObject> made(&object->gameObject());
    EXPECT_EQ(counter->children().size(), 3u) << "the icons fly inside the counter";
    int framesToEnd = 0;
    ASSERT_TRUE(w.world.RunUntil(
        [&] {
            ++framesToEnd;
            // Checked on each pass and not only at the end, so an end that comes too early or
            // twice is caught when it happens.
            EXPECT_LE(completions, 1);
            if (completions == 0) {
                EXPECT_LT(parts, 3) << "the end comes with the third arrival";
            }
            return completions == 1;
        },
        120));
    EXPECT_EQ(parts, 3);
    // Two further frames leave time for the objects to go and would expose a second completion.
    w.world.Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(made) << "the reward object is gone after the last arrival";
    EXPECT_TRUE(counter->children().empty()) << "each icon goes once it has arrived";
}

TEST_F(RewardObjectFixture, ARewardOfNoIconsCompletesAtOnce) {
    // The template is a valid one, so the count of 0 alone decides the outcome.
    const IconsReward nothing("UI/Rewards/MoneyRewardObject", 0);
    Engine::LogCapture log;
    Spawn(nothing);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(counter->children().empty());
}

TEST_F(RewardObjectFixture, ARewardTypeWithoutAFlyingObjectIsOneErrorAndStillCompletes) {
    // The icon's template carries no RewardObjectUI.
    const IconsReward wrong("UI/Rewards/UIResource_Coin", 3);
    // Starts before the spawn, so that the error raised inside it is counted.
    Engine::LogCapture log;
    EXPECT_EQ(Spawn(wrong), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // One frame lets a removal that waits for the frame's end take place before the children are
    // counted.
    w.world.Step(1);
    EXPECT_TRUE(origin->children().empty()) << "nothing flies";
}

TEST_F(RewardObjectFixture, AnIconOfATenthOfASecondSkipsItsFlightAndArrivesAfterItsJump) {
    // Counts the frames from Setup to the arrival callback. The limit of 200 ends the loop if the
    // icon never arrives, and the expectations below then fail instead of hanging.
    const auto framesToArrive = [&](float flightTime) {
        Engine::InstantiateOptions options;
        options.parent = origin;
        Engine::GameObject* icon = w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "UI/Rewards/UIResource_Coin", options);
        // ASSERT_NE would not compile here, because it returns nothing and this lambda returns an
        // int.
        EXPECT_NE(icon, nullptr);
        bool arrived = false;
        icon->GetComponent<Bowfolk::UIResource>()->Setup(origin, counter, flightTime,
                                                         [&] { arrived = true; });
        int frames = 0;
        while (!arrived && frames < 200) {
            w.world.Step(1);
            ++frames;
        }
        return frames;
    };
    // The same seed before each run gives both icons the same random jump, so the difference in
    // frames comes from the flight alone.
    w.world.random().InitState(5);
    const int quick = framesToArrive(0.1f);
    w.world.random().InitState(5);
    const int full = framesToArrive(0.4f);
    // The longest jump is 1.5 * 3.1416 / 10 = 0.47 s, about 28 frames at 60 a second, which leaves
    // room below 40.
    EXPECT_LT(quick, 40) << "the jump lasts at most 3/2 pi / 10 s";
    // (0.4 - 0.1) * 60 = 18 frames, with one frame of tolerance for rounding.
    EXPECT_NEAR(full - quick, 18, 1) << "the flight from 0.1 s to 0.4 s, at 1/60 s a frame";
}

TEST_F(RewardObjectFixture, TheIconsFlyToTheSpotTheCurrencysRewardParticlesUse) {
    using Thornvale::Bowfolk::UI::AttractorKey;
    Thornvale::Bowfolk::UI::ParticlesAttractors attractors;
    Engine::LogCapture log;
    // Nothing is registered yet, so the lookup gives null and logs one error.
    EXPECT_EQ(RewardObjectUI::CounterFor(attractors, AttractorKey::GoldCurrencyView), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "no counter on screen";

    auto* attractor = counter->gameObject().AddComponent<Thornvale::Bowfolk::UI::CurrencyViewAttractor>();
    // The attractor gets its key and target before it is registered, and the lookup by that key
    // must then return this same counter.
    attractor->Setup(AttractorKey::GoldCurrencyView, counter, nullptr);
    attractors.Register(attractor);
    EXPECT_EQ(RewardObjectUI::CounterFor(attractors, AttractorKey::GoldCurrencyView), counter);
}

}  // namespace
