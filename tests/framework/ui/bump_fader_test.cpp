/*
 * Checks how BumpFader combines an opacity fade with a scale change, and how it is read from a
 * template. The first two tests drive FadeIn and FadeOut by stepping a world and look at the
 * CanvasGroup alpha, the local scale and the completion callback. The last one builds two faders
 * from JSON text and compares a known ease name with an unknown one.
 */
#include "framework/ui/bump_fader.h"
#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/object_template.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/window_toolkit_registration.h"

namespace {

using Thornvale::UI::Fader::BumpFader;

TEST(BumpFader, PopsInFromSmallerWhileFadingInAndFinishesWithTheScale) {
    Engine::World world;
    auto* object = world.CreateGameObject("Window");
    // A start scale other than 1 tells a restored scale from one that is merely set to 1.
    object->transform().SetLocalScale({2, 2, 2});
    auto* fader = object->AddComponent<BumpFader>();
    auto* group = fader->canvasGroup();
    ASSERT_NE(group, nullptr) << "an opacity group is added when the object has none";
    EXPECT_EQ(object->GetComponent<Engine::CanvasGroup>(), group);

    int finished = 0;
    fader->FadeIn([&] { ++finished; });
    // The starting scale is absolute: 0.8, not 0.8 of the object's 2, which would be 1.6.
    EXPECT_EQ(object->transform().localScale(), Engine::Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    world.Step(7);  // past the 0.1 s fade, inside the 0.2 s scale
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(finished, 0);
    // 13 frames in all are about 0.217 s, past the 0.2 s scale; the callback waits for the longer
    // of the two animations.
    world.Step(6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->transform().localScale(), Engine::Vector3(2, 2, 2));
}

TEST(BumpFader, ShrinksALittleAndFinishesWhenFadedOut) {
    Engine::World world;
    auto* object = world.CreateGameObject("Window");
    // Added before the fader, which would otherwise add a group of its own.
    auto* own = object->AddComponent<Engine::CanvasGroup>();
    auto* fader = object->AddComponent<BumpFader>();
    EXPECT_EQ(fader->canvasGroup(), own) << "the object's own group is taken";

    int finished = 0;
    fader->FadeOut([&] { ++finished; });
    world.Step(5);
    EXPECT_EQ(finished, 0);
    EXPECT_GT(own->alpha(), 0.0f);
    world.Step(5);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(own->alpha(), 0.0f);
    // Unlike after a fade in, the scale is left where the animation ended and does not return to
    // 1.
    EXPECT_EQ(object->transform().localScale(), Engine::Vector3(0.9f, 0.9f, 0.9f));
}

}  // namespace

namespace {

TEST(BumpFader, ReadsItsEaseByNameFromATemplate) {
    Engine::World world;
    // Has to come before ParseText, which is given this registry to find the BumpFader type by
    // name.
    Bowfolk::RegisterWindowToolkitComponents(Engine::ComponentRegistry::Of(world));
    // Opened before both parsing and building, so the warning is caught whichever of the two gives
    // it.
    Engine::LogCapture log;
    std::string error;
    auto tmpl = Engine::ObjectTemplate::ParseText(
        Engine::ComponentRegistry::Of(world),
        R"({ "name": "Pop", "components": [ { "type": "BumpFader", "fields": { "scale": 0.5, "ease": "InBack" } } ],
             "children": [ { "name": "Odd", "components": [ { "type": "BumpFader", "fields": { "ease": "Wobbly" } } ] } ] })",
        Engine::ObjectTemplate::Kind::Template, "Pop.json", error);
    ASSERT_TRUE(tmpl) << error;
    auto roots = tmpl->Build(world, {}, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    world.ReleaseLifecycle(*roots.front());
    auto* fader = roots.front()->GetComponent<BumpFader>();
    EXPECT_EQ(fader->ease(), Engine::Ease::InBack);
    EXPECT_FLOAT_EQ(fader->scale(), 0.5f);
    auto* odd = roots.front()->transform().Find("Odd")->gameObject().GetComponent<BumpFader>();
    // An unknown ease name does not fail the template: the fader has OutBack and a warning is
    // logged.
    EXPECT_EQ(odd->ease(), Engine::Ease::OutBack);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "is not a known ease"));
}

}  // namespace
