/*
 * Checks that colour and fade tweens drive any component with the right getter and setter, not
 * just the engine's own UI types. Two small components play the colour holder and the opacity
 * holder, and compile-time checks pin which type meets which requirement. The fixture's world
 * plays frames of 0.1 s, so a linear tween of 1 s is half done after five of them.
 */
#include "engine/tween/color_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Color;
using Engine::Ease;
using Engine::World;
namespace Tweens = Engine::Tweens;

// Something with a colour, as images and texts have.
class Tint : public Engine::Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    Color color_ = Color::white();
};

// Something with an opacity of its own, as canvas groups have.
class Group : public Engine::Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1.0f;
};

static_assert(Engine::ColorHolder<Tint>);
static_assert(Engine::AlphaHolder<Group>);
static_assert(!Engine::ColorHolder<Group>);
// The UI's own graphics and groups fit.
static_assert(Engine::ColorHolder<Engine::Image>);
static_assert(Engine::AlphaHolder<Engine::CanvasGroup>);

class ColorTweens : public ::testing::Test {
protected:
    World world{TweenTest::TenthSecondFrames()};
    // Declared after world because its initialiser uses it, and members are initialised in order
    // of declaration.
    Engine::GameObject* go = world.CreateGameObject("image");
};

TEST_F(ColorTweens, ColourAndFadeOfAnyHolder) {
    Tint* tint = go->AddComponent<Tint>();
    // The tint starts white, so on the way to blue red falls from 1 to 0 and reads 0.5 half way,
    // while blue stays at 1.
    Tweens::ToColor(*tint, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    world.Step(5);
    EXPECT_NEAR(tint->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color().b, 1.0f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening(world, tint));

    // A fade touches only the alpha, so it runs beside a colour tween.
    Tweens::Fade(*tint, 0.0f, 0.5f).SetEase(Ease::Linear);
    // Both tweens end on this step: the colour after its full 1 s, the fade after 0.5 s begun half
    // way through.
    world.Step(5);
    EXPECT_NEAR(tint->color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(tint->color().r, 0.0f, 1e-4f);

    Group* group = go->AddComponent<Group>();
    Tweens::Fade(*group, 0.25f, 1.0f).SetEase(Ease::Linear);
    world.Step(5);
    EXPECT_NEAR(group->alpha(), 0.625f, 1e-4f);
}

TEST_F(ColorTweens, UiImagesAndGroupsFade) {
    auto* image = go->AddComponent<Engine::Image>();
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    Tweens::Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    world.Step(4);
    // After 0.4 s the 1 s fade has lost 0.4 of its alpha, and the 0.5 s fade has lost 0.8.
    EXPECT_NEAR(image->color().a, 0.6f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-4f);
}

TEST_F(ColorTweens, TheTweenDiesWithItsHolder) {
    Tint* tint = go->AddComponent<Tint>();
    Engine::Tween t = Tweens::Fade(*tint, 0.0f, 1.0f);
    world.Step(2);
    world.DestroyImmediate(tint);
    // Gives the tween an update after its holder is gone; the handle must then report it as ended.
    world.Step(1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ColorTweens, GetterAndSetterColours) {
    Color c = Color::black();
    Tweens::ToColor(
        world, [&] { return c; }, [&](const Color& v) { c = v; }, Color::white(), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo);
    // The first loop takes ten frames from black to white; five more bring it half way back, to
    // 0.5. Alpha is 1 in both colours, so it must not move.
    world.Step(15);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

}  // namespace
