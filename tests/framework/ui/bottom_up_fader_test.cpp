/*
 * Runs BottomUpFader through opening and closing in a small world and follows the window's local y
 * frame by frame. FaderWorld configures the fader while its lifecycle is held back and then wakes
 * it, which is the moment the offset becomes fixed. Each test then starts a fade, steps the world
 * and checks both the position and how many completion callbacks have come.
 */
#include "framework/ui/bottom_up_fader.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Thornvale::UI::Fader::BottomUpFader;

struct FaderWorld {
    Engine::World world;
    Engine::GameObject* parent = world.CreateGameObject("Parent");
    Engine::GameObject* object = nullptr;
    BottomUpFader* fader = nullptr;
    int finished = 0;

    explicit FaderWorld(bool invert) {
        // With the parent at 500 the window's local y of 20 is a world y of 520, so a mix-up of
        // local and world coordinates would show in the checks.
        parent->transform().SetPosition({0, 500, 0});
        Engine::GameObjectOptions options;
        options.parent = &parent->transform();
        // Holds back waking until ReleaseLifecycle below; delta and invert have to be set before
        // that to count.
        options.deferLifecycle = true;
        object = world.CreateGameObject("Window", std::move(options));
        object->transform().SetLocalPosition({10, 20, 0});
        fader = object->AddComponent<BottomUpFader>();
        fader->SetDelta(100);
        fader->SetInvert(invert);
        world.ReleaseLifecycle(*object);
    }
    float y() const { return object->transform().localPosition().y; }
};

TEST(BottomUpFader, RisesIntoPlaceFromBelowAndSinksWhenClosing) {
    FaderWorld f(false);
    // A delta of 100 without invert gives -100, so the fade starts at 20 - 100 = -80.
    EXPECT_FLOAT_EQ(f.fader->offset(), -100.0f);
    f.fader->FadeIn([&] { ++f.finished; });
    EXPECT_FLOAT_EQ(f.y(), -80.0f) << "starts a delta below its place";
    f.world.Step(6);
    EXPECT_GT(f.y(), -80.0f);
    EXPECT_LT(f.y(), 20.0f);
    EXPECT_EQ(f.finished, 0);
    f.world.Step(7);
    EXPECT_FLOAT_EQ(f.y(), 20.0f);
    EXPECT_EQ(f.finished, 1);

    // Closing sinks it by the delta, then puts it back where it was before calling back.
    float lowest = f.y();
    bool sawBack = false;
    f.fader->FadeOut([&] {
        sawBack = f.object->transform().position() == Engine::Vector3(10, 520, 0);
        ++f.finished;
    });
    // Steps one frame at a time to catch the lowest point, because the window is back at 20 when
    // the fade ends and a single long step would miss the sinking.
    for (int frame = 0; frame < 11; ++frame) {
        f.world.Step(1);
        lowest = std::min(lowest, f.y());
    }
    EXPECT_EQ(f.finished, 1);
    EXPECT_LT(lowest, 20.0f);
    f.world.Step(2);
    EXPECT_EQ(f.finished, 2);
    EXPECT_TRUE(sawBack);
    EXPECT_FLOAT_EQ(f.y(), 20.0f);
}

TEST(BottomUpFader, InvertedItComesDownFromAboveAndTheOffsetIsFixedOnceAwake) {
    FaderWorld f(true);
    f.fader->SetDelta(300);  // too late: the offset was fixed when it woke
    EXPECT_FLOAT_EQ(f.fader->offset(), 100.0f);
    f.fader->FadeIn([&] { ++f.finished; });
    // 20 + 100 = 120; had the late delta of 300 counted, this would be 320.
    EXPECT_FLOAT_EQ(f.y(), 120.0f);
    f.world.Step(13);
    EXPECT_FLOAT_EQ(f.y(), 20.0f);
    EXPECT_EQ(f.finished, 1);
}

}  // namespace
