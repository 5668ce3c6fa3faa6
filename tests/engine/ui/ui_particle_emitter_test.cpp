/*
 * Sends a burst of five particles from a chest to a gold counter and follows it frame by frame.
 * Two subscribed callbacks record each arrival and the end of the burst, and the test steps the
 * world between checks of what they recorded. The same emitter is then played again with an empty
 * burst.
 */
#include "engine/ui/ui_particle_emitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_test_world.h"

namespace {

using UiTest::UiWorld;

TEST(UIParticleEmitter, ParticlesArriveInOrderAndTheLastCallbackRunsOnce) {
    UiWorld w;
    auto& counter = w.Rect("GoldCounter", nullptr, {0, 1}, {0, 1}, {100, -100}, {80, 80});
    auto& from = w.Rect("Chest", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* emitter = from.gameObject().AddComponent<Engine::UIParticleEmitter>();
    emitter->SetAttractor(&counter);
    emitter->SetSpriteName("coin");
    emitter->SetBurst(0.0f, 5);
    emitter->SetStartDelay(0.1f);
    emitter->SetDuration(0.5f);
    emitter->SetInterval(0.1f);
    std::vector<int> arrivals;
    std::vector<int64_t> arrivalFrames;
    int lastCalls = 0;
    emitter->Tie(emitter->onParticleArrived().Subscribe([&](int i) {
        arrivals.push_back(i);
        arrivalFrames.push_back(w.world.time().frameCount());
    }));
    emitter->Tie(emitter->onLastParticleArrived().Subscribe([&] {
        ++lastCalls;
        EXPECT_EQ(arrivals.size(), 5u) << "after every particle";
    }));
    emitter->Play();
    // All five particles exist as soon as Play returns; their images stay inactive until launch.
    ASSERT_EQ(emitter->particles().size(), 5u);
    EXPECT_FALSE(emitter->particles()[0].image->activeSelf()) << "waiting for the start delay";

    w.world.Step(12);  // 0.2 s: the first two are flying
    EXPECT_TRUE(emitter->particles()[0].launched);
    EXPECT_FALSE(emitter->particles()[2].launched);
    const auto& p0 = emitter->particles()[0];
    EXPECT_GT(p0.progress, 0.0f);
    EXPECT_LT(p0.progress, 1.0f);
    // In flight the image is where the particle is.
    EXPECT_EQ(p0.image->transform().position(), p0.position);

    // Moving the target mid-flight: they still land on it.
    counter.SetAnchoredPosition({150, -150});
    // The last particle launches at 0.1 + 4 x 0.1 = 0.5 s and flies for 0.5 s, so it lands at 1.0
    // s. These frames bring the clock to 1.2 s.
    w.world.Step(60);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(lastCalls, 1);
    EXPECT_FALSE(emitter->isPlaying());
    // Launches are 0.1 s apart, six frames, so no two particles may land in the same frame.
    for (size_t i = 1; i < arrivalFrames.size(); ++i) EXPECT_GT(arrivalFrames[i], arrivalFrames[i - 1]);
    const Engine::Vector3 target = counter.position();
    EXPECT_NEAR(emitter->particles()[4].position.x, target.x, 0.01f);
    EXPECT_NEAR(emitter->particles()[4].position.y, target.y, 0.01f);
    w.world.Step(10);
    EXPECT_EQ(lastCalls, 1);

    // Playing again starts a fresh burst; an empty burst reports its end at once.
    emitter->SetBurst(0.0f, 0);
    // The end is reported inside Play, before any step. The size check in the callback still holds
    // because arrivals keeps the five entries of the first burst.
    emitter->Play();
    EXPECT_EQ(lastCalls, 2);
    EXPECT_TRUE(emitter->particles().empty());
}

}  // namespace
