/*
 * Checks HealthBar in two set-ups: a bar in the world that scales a fill child and hides its
 * object, and a screen bar that changes rectangle widths and shrinks its own scale. Both take
 * damage through ShowDamage(current, max), and the tests step the world to look at the animations
 * part way and at their end. Further cases cover the display curve, clamping, hiding, missing
 * parts and a round trip through a template. BarWorld and ScreenBarWorld build the objects and
 * make the call that brings each bar into its starting state.
 */
#include "framework/ui/health_bar.h"
#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_writer.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/world_ui_registration.h"

namespace {

using Thornvale::Coreward::UI::Health::HealthBar;

// A unit's bar: the bar object (hidden until hurt) with a fill child.
struct BarWorld {
    Engine::World world;
    Engine::GameObject* unit = world.CreateGameObject("Archer");
    Engine::GameObject* barObject = world.CreateGameObject("HealthBar", &unit->transform());
    Engine::GameObject* fill = world.CreateGameObject("Fill", &barObject->transform());
    HealthBar* bar = barObject->AddComponent<HealthBar>();

    BarWorld() {
        bar->healthBarTransform = &fill->transform();
        // The fill is assigned after the component was added, so the starting state is set here by
        // hand: a full fill and a hidden bar.
        bar->ResetView();
    }
    float fillScale() const { return fill->transform().localScale().x; }
    bool shown() const { return barObject->activeSelf(); }
    // Frames of 1/60 s for a number of seconds.
    void Seconds(double seconds) { world.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST(HealthBar, TheDisplayCurveOpensUpTheEnds) {
    BarWorld w;
    struct Case {
        float health;
        float shown;
    };
    // Low health is drawn larger and high health smaller: 0.1 shows as 0.2 and 0.9 as 0.8, with
    // 0.5 unchanged. Input beyond 0 to 1 is clamped, so 1.5 shows as 1.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.05f, 0.1f}, Case{0.1f, 0.2f}, Case{0.5f, 0.5f},
                          Case{0.9f, 0.8f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}})
        EXPECT_NEAR(w.bar->GetVisualPercentage(c.health), c.shown, 1e-5f) << c.health;
    // Flat at the keys: just past 10 % the bar still shows about a fifth.
    EXPECT_NEAR(w.bar->GetVisualPercentage(0.11f), 0.2f, 0.001f);

    w.bar->healthDisplayCurve = Engine::AnimationCurve();
    EXPECT_FLOAT_EQ(w.bar->GetVisualPercentage(0.3f), 0.3f) << "without keys the fraction is shown as it is";
    EXPECT_FLOAT_EQ(w.bar->GetVisualPercentage(2.0f), 1.0f);
}

TEST(HealthBar, DamageShowsTheBarAndEasesTheFillToTheShownFraction) {
    BarWorld w;
    EXPECT_FALSE(w.shown());
    EXPECT_FLOAT_EQ(w.fillScale(), 1.0f);

    // 10 of 100 is stored as 0.1, while the fill heads for the curve's value of 0.2.
    w.bar->ShowDamage(10, 100);
    EXPECT_TRUE(w.shown());
    EXPECT_FLOAT_EQ(w.bar->healthPercentage, 0.1f);
    w.world.Step(7);  // about half of the 0.25 s: OutQuad is well past half of the way
    // The fill travels 0.8, from 1 down to 0.2. Being 60 % of the way puts it at 1 - 0.8 * 0.6 =
    // 0.52, and it must already be below that.
    EXPECT_LT(w.fillScale(), 1.0f - 0.8f * 0.6f);
    EXPECT_GT(w.fillScale(), 0.2f);
    // 16 frames in all, about 0.267 s and so past the 0.25 s.
    w.world.Step(9);
    EXPECT_FLOAT_EQ(w.fillScale(), 0.2f);

    // More health than before: the same call also moves the fill back up, from 0.2 to 0.5.
    w.bar->ShowDamage(50, 100);
    w.world.Step(16);
    EXPECT_FLOAT_EQ(w.fillScale(), 0.5f);
    w.bar->ShowDamage(-5, 100);
    w.world.Step(16);
    EXPECT_FLOAT_EQ(w.fillScale(), 0.0f);
}

TEST(HealthBar, ASecondHitCarriesOnFromTheFillAndRestartsTheHideTimer) {
    BarWorld w;
    w.bar->ShowDamage(50, 100);
    // Six frames, well inside the first animation, which runs from 1 to 0.5.
    w.Seconds(0.1);
    const float between = w.fillScale();
    EXPECT_LT(between, 1.0f);
    EXPECT_GT(between, 0.5f);
    w.bar->ShowDamage(20, 100);
    w.world.Step(1);
    EXPECT_LT(w.fillScale(), between) << "from where the first animation had got to, towards the new value";
    EXPECT_GT(w.fillScale(), 0.3f);

    w.Seconds(1.95);  // 2.05 s after the first hit, 1.95 s after the second
    EXPECT_TRUE(w.shown());
    w.Seconds(0.1);
    EXPECT_FALSE(w.shown());
    // 0.2 lies between the keys of the curve, so the expected fill is asked from the bar and not
    // written as a number.
    EXPECT_FLOAT_EQ(w.fillScale(), w.bar->GetVisualPercentage(0.2f));
}

TEST(HealthBar, HidesOnRealTimeEvenWhenTheGameIsPaused) {
    BarWorld w;
    // Stops game time, so a hide timer that counted scaled time would never run out.
    w.world.time().SetTimeScale(0.0f);
    w.bar->ShowDamage(70, 100);
    w.Seconds(2.1);
    EXPECT_FALSE(w.shown());
}

TEST(HealthBar, ALethalHitHidesAtOnceAndStopsTheFill) {
    BarWorld w;
    w.bar->ShowDamage(40, 100);
    // 0.05 s after the hit both the fill animation and the hide timer are still running, which
    // gives Hide something to stop.
    w.world.Step(3);
    const float stopped = w.fillScale();
    w.bar->Hide();
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.bar->healthTween().IsActive());
    EXPECT_FALSE(w.bar->hideTween().IsActive());
    w.world.Step(30);
    // The fill stays where Hide caught it; it does not jump to the value it was heading for.
    EXPECT_FLOAT_EQ(w.fillScale(), stopped);

    w.bar->ResetView();
    EXPECT_FLOAT_EQ(w.fillScale(), 1.0f);
    EXPECT_FLOAT_EQ(w.bar->healthPercentage, 1.0f);
    EXPECT_FALSE(w.shown());
}

TEST(HealthBar, PunchesItsOwnObjectWhenNoTargetIsSetAndEndsAtTheStartScale) {
    BarWorld w;
    // A start scale other than 1 shows that the punch returns to the object's own scale.
    w.barObject->transform().SetLocalScale({2, 2, 2});
    w.bar->punchEnabled = true;
    w.bar->ShowDamage(60, 100);
    // The bar fills in the missing target itself on the hit.
    EXPECT_EQ(w.bar->punchTransform.Get(), &w.barObject->transform());
    w.world.Step(5);
    EXPECT_NE(w.barObject->transform().localScale(), Engine::Vector3(2, 2, 2));
    // A new hit first brings the running punch to its end.
    w.bar->ShowDamage(50, 100);
    w.world.Step(30);
    // If the second punch had started from a scale in the middle of the first, the end would have
    // drifted away from 2.
    EXPECT_EQ(w.barObject->transform().localScale(), Engine::Vector3(2, 2, 2));
}

TEST(HealthBar, IgnoresANonPositiveMaximumAndWithoutAFillOnlyShows) {
    BarWorld w;
    // A maximum of 0 gives no fraction to show, so the call returns without showing the bar.
    w.bar->ShowDamage(0, 0);
    EXPECT_FALSE(w.shown());
    w.bar->healthBarTransform = nullptr;
    // Has to get by without a fill as well.
    w.bar->SetHealthScale(0.5f);
    w.bar->ShowDamage(10, 100);
    EXPECT_TRUE(w.shown());
    // Still 1 and not 0.1: without a fill the stored fraction is not updated, though the bar shows
    // and its hide timer runs.
    EXPECT_FLOAT_EQ(w.bar->healthPercentage, 1.0f);
    EXPECT_TRUE(w.bar->hideTween().IsActive());
    w.Seconds(2.1);
    EXPECT_FALSE(w.shown());
}

TEST(HealthBar, SettingsAndCurveRoundTripThroughTemplates) {
    BarWorld w;
    // Both sets of types are registered before writing and parsing, since the template is read
    // back through this registry.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(w.world));
    Bowfolk::RegisterWorldUiComponents(Engine::ComponentRegistry::Of(w.world));
    w.bar->punchEnabled = true;
    w.bar->hideDelay = 3.5f;
    // A straight line from 0 to 1, unlike the curve a new bar starts with, so equal curves later
    // mean that it was really read from the template.
    w.bar->healthDisplayCurve = Engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const std::string first = Engine::WriteTemplate(*w.barObject);
    std::string error;
    auto again = Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(w.world), first,
                                                   Engine::ObjectTemplate::Kind::Template, "bar", error);
    ASSERT_TRUE(again) << error;
    auto roots = again->Build(w.world, {}, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    w.world.ReleaseLifecycle(*roots.front());
    auto* copy = roots.front()->GetComponent<HealthBar>();
    EXPECT_TRUE(copy->punchEnabled);
    EXPECT_FLOAT_EQ(copy->hideDelay, 3.5f);
    EXPECT_EQ(copy->healthDisplayCurve, w.bar->healthDisplayCurve);
    // The reference must lead to the copy's own Fill; one that still pointed at the original would
    // animate the wrong bar.
    EXPECT_EQ(copy->healthBarTransform.Get(),
              &roots.front()->transform().Find("Fill")->gameObject().transform());
    // Writing the copy again gives the same text, which also covers the fields not compared one by
    // one above.
    EXPECT_EQ(Engine::WriteTemplate(*roots.front()), first);
}

}  // namespace

namespace {

// A hero's screen bar: a bar rectangle 120 wide and a trailing one, set up to follow a target.
struct ScreenBarWorld {
    // Declared first, because the initialisers below call MakeRect, which uses the world.
    Engine::World world;
    Engine::GameObject* hero = world.CreateGameObject("Hero");
    Engine::GameObject* barObject = MakeRect("HeroHealthBar", nullptr, {126, 22});
    Engine::GameObject* white = MakeRect("White", barObject, {120, 16});
    Engine::GameObject* fill = MakeRect("Bar", barObject, {120, 16});
    HealthBar* bar = barObject->AddComponent<HealthBar>();

    ScreenBarWorld() {
        bar->healthBar = static_cast<Engine::RectTransform*>(&fill->transform());
        bar->whiteBar = static_cast<Engine::RectTransform*>(&white->transform());
        // Comes after both bars are assigned; from here on the full width is known, 120 in this
        // set-up.
        bar->Setup(&hero->transform());
    }
    Engine::GameObject* MakeRect(const char* name, Engine::GameObject* parent, Engine::Vector2 size) {
        Engine::GameObjectOptions options;
        options.parent = parent ? &parent->transform() : nullptr;
        // The casts to RectTransform here and in width() rely on this being the object's
        // transform.
        options.transform = std::make_unique<Engine::RectTransform>();
        Engine::GameObject* made = world.CreateGameObject(name, std::move(options));
        static_cast<Engine::RectTransform&>(made->transform()).SetSizeDelta(size);
        return made;
    }
    float width(Engine::GameObject* o) const {
        return static_cast<Engine::RectTransform&>(o->transform()).sizeDelta().x;
    }
    float scale() const { return barObject->transform().localScale().x; }
    // Adding 0.5 rounds to the nearest frame: 0.15 s gives 9 frames, and a product a hair under a
    // whole number does not lose one.
    void Seconds(double seconds) { world.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST(HealthBar, AScreenBarsWidthIsTheHealthShareClampedAndZeroWithoutAMaximum) {
    const struct {
        // Beyond the clamping, a maximum of 0 or less gives 0: 10 of -5 is not taken as -2, and
        // nothing is divided by zero.
        float current, max, share;
    } cases[] = {{50, 100, 0.5f}, {150, 100, 1}, {-20, 100, 0}, {10, 0, 0}, {10, -5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
        EXPECT_FLOAT_EQ(HealthBar::WidthShare(c.current, c.max), c.share);
        // A new world for each case, so every bar starts from its full width.
        ScreenBarWorld w;
        w.bar->ShowDamage(c.current, c.max);
        // Long enough for the trailing bar too, which sets out 0.2 s after the other.
        w.Seconds(1.0);
        EXPECT_NEAR(w.width(w.fill), 120.0f * c.share, 0.01f);
        EXPECT_NEAR(w.width(w.white), 120.0f * c.share, 0.01f);
    }
}

// Invisible until the first hit, up to 0.7 of its size for it, and away 0.9 s after Hide; the
// trailing bar moves 0.2 s after the bar.
TEST(HealthBar, AScreenBarStaysInvisibleUntilHitAndShrinksAwayAfterHide) {
    ScreenBarWorld w;
    EXPECT_EQ(w.bar->target(), &w.hero->transform());
    EXPECT_FLOAT_EQ(w.bar->barMaxWidth(), 120.0f);
    EXPECT_FLOAT_EQ(w.scale(), 0.0f);
    w.Seconds(1.0);
    // Time alone does not bring the bar up; it waits for a hit.
    EXPECT_FLOAT_EQ(w.scale(), 0.0f);
    w.bar->Show();
    w.bar->ShowDamage(25, 100);
    // Nine frames: the bar has reached its size of 0.7, but the trailing bar has not set out yet.
    w.Seconds(0.15);
    EXPECT_NEAR(w.scale(), 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(w.width(w.white), 120.0f) << "the trailing bar waits 0.2 s";
    w.Seconds(0.5);
    // 25 of 100 is a quarter of 120, so both bars end at 30.
    EXPECT_NEAR(w.width(w.fill), 30.0f, 0.01f);
    EXPECT_NEAR(w.width(w.white), 30.0f, 0.01f);
    w.bar->Hide();
    w.Seconds(0.85);
    EXPECT_NEAR(w.scale(), 0.7f, 1e-4f) << "still there before 0.9 s";
    // 1.35 s after Hide in all, which covers the 0.9 s wait and the shrinking after it.
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.scale(), 0.0f);
}

}  // namespace
