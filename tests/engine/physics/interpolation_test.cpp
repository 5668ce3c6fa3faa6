// Bodies drawn between fixed steps: what updates see, and that the simulation never notices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Runs a hook in every update, after the physics has placed what it draws.
class OnUpdate : public Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (fn) fn();
    }
};

WorldOptions Sixty() {
    WorldOptions o;
    o.frameDelta = 1.0 / 60.0;  // fixed steps of 0.02 s: 0, 1 or 2 of them a frame
    return o;
}

struct Pose {
    Vector3 p;
    Quaternion q;
    bool operator==(const Pose& o) const { return p == o.p && q == o.q; }
};

// A box pile with a three-part chain dropped on it: torso, a limb under it and a hand under the
// limb (the hand never drawn between steps). Returns every part's pose after each frame.
struct ChainRun {
    std::vector<std::vector<Pose>> frames;
    int drawnDifferently = 0;  // frames whose update saw poses other than the frame's end
};

ChainRun RunChain(RigidbodyInterpolation mode) {
    World world(Sixty());
    Box(world, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i)
        bodies.push_back(Body(Box(world, "Box", {static_cast<float>(i) * 1.2f - 3.0f, 0.6f + 0.3f * i, 0}, {1, 1, 1})));
    GameObject* torso = Box(world, "Torso", {0, 6, 0}, {0.6f, 1.0f, 0.4f});
    GameObject* limb = Box(world, "Limb", {0, 4.9f, 0}, {0.3f, 1.0f, 0.3f}, &torso->transform());
    GameObject* hand = Box(world, "Hand", {0, 4.1f, 0}, {0.2f, 0.4f, 0.2f}, &limb->transform());
    Rigidbody* torsoBody = Body(torso, 4.0f);
    Rigidbody* limbBody = Body(limb, 1.0f);
    Rigidbody* handBody = Body(hand, 0.3f);
    limbBody->SetAngularVelocity({0, 0, 3});
    torsoBody->SetVelocity({1.5f, 0, 0.5f});
    auto* shoulder = limb->AddComponent<CharacterJoint>();
    shoulder->SetConnectedBody(torsoBody);
    shoulder->SetAnchor({0, 0.55f, 0});
    auto* wrist = hand->AddComponent<CharacterJoint>();
    wrist->SetConnectedBody(limbBody);
    wrist->SetAnchor({0, 0.25f, 0});
    bodies.insert(bodies.end(), {torsoBody, limbBody, handBody});
    for (Rigidbody* rb : bodies)
        if (rb != handBody) rb->SetInterpolation(mode);

    ChainRun run;
    const auto posesNow = [&] {
        std::vector<Pose> poses;
        for (Rigidbody* rb : bodies) poses.push_back({rb->transform().position(), rb->transform().rotation()});
        return poses;
    };
    std::vector<Pose> seen;
    world.CreateGameObject("Watcher")->AddComponent<OnUpdate>()->fn = [&] { seen = posesNow(); };
    for (int frame = 0; frame < 150; ++frame) {
        world.Frame();
        run.frames.push_back(posesNow());
        if (!(seen == run.frames.back())) ++run.drawnDifferently;
    }
    return run;
}

}  // namespace

// Whatever is drawn between steps, the transforms hold the simulated poses again after every
// frame, bit for bit, so the simulation runs exactly as it does with nothing drawn: the chain's
// parts are nested, the hand (never drawn) rides under a drawn limb.
TEST(RigidbodyInterpolation, DrawnPosesNeverReachTheSimulation) {
    const ChainRun plain = RunChain(RigidbodyInterpolation::None);
    EXPECT_EQ(plain.drawnDifferently, 0);
    for (RigidbodyInterpolation mode : {RigidbodyInterpolation::Interpolate, RigidbodyInterpolation::Extrapolate}) {
        const ChainRun drawn = RunChain(mode);
        EXPECT_GT(drawn.drawnDifferently, 50) << static_cast<int>(mode);
        ASSERT_EQ(drawn.frames.size(), plain.frames.size());
        for (size_t f = 0; f < plain.frames.size(); ++f)
            ASSERT_TRUE(drawn.frames[f] == plain.frames[f]) << "mode " << static_cast<int>(mode) << " frame " << f;
    }
}

// A body gliding at 3 m/s, stepped at 50 Hz and drawn at 60 Hz: updates see it move smoothly,
// one step behind when interpolated and where it is now when extrapolated; the simulated pose
// itself moves in steps.
TEST(RigidbodyInterpolation, UpdatesSeeThePoseBetweenSteps) {
    struct Case {
        RigidbodyInterpolation mode;
        std::function<double(double time, double fixedTime)> expectedX;
    };
    const Case cases[] = {
        {RigidbodyInterpolation::None, [](double, double fixedTime) { return 3.0 * fixedTime; }},
        {RigidbodyInterpolation::Interpolate, [](double time, double) { return 3.0 * (time - 0.02); }},
        {RigidbodyInterpolation::Extrapolate, [](double time, double) { return 3.0 * time; }},
    };
    for (const Case& c : cases) {
        World world(Sixty());
        GameObject* go = Box(world, "Glider", {0, 0, 0}, {1, 1, 1});
        Rigidbody* rb = Body(go);
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        rb->SetVelocity({3, 0, 0});
        rb->SetInterpolation(c.mode);
        std::vector<double> seen, expected;
        go->AddComponent<OnUpdate>()->fn = [&] {
            if (world.time().frameCount() < 4) return;
            seen.push_back(go->transform().position().x);
            expected.push_back(c.expectedX(world.time().timeAsDouble(), world.time().fixedTime()));
            // Whatever is drawn, the body itself answers with its simulated pose.
            EXPECT_NEAR(rb->position().x, 3.0 * world.time().fixedTime(), 1e-4);
        };
        for (int frame = 0; frame < 40; ++frame) world.Frame();
        ASSERT_EQ(seen.size(), expected.size());
        ASSERT_FALSE(seen.empty());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], expected[i], 1e-4) << "mode " << static_cast<int>(c.mode) << " update " << i;
    }
}

// What game code does to a drawn body in an update wins over the drawing: a transform moved by
// hand is a teleport for the next step (also when the next frame has no step to take it), a body
// only turned by hand keeps the turn but gets its simulated position back, and a body switched off
// keeps its simulated pose, not the drawn one.
TEST(RigidbodyInterpolation, GameCodeMovesWinOverTheDrawnPose) {
    WorldOptions quick;
    quick.frameDelta = 0.005;  // most frames take no step
    World world(quick);
    GameObject* mover = Box(world, "Mover", {0, 0, 0}, {1, 1, 1});
    GameObject* leaver = Box(world, "Leaver", {0, 0, 5}, {1, 1, 1});
    GameObject* turner = Box(world, "Turner", {0, 0, 10}, {1, 1, 1});
    Rigidbody* moverBody = Body(mover);
    Rigidbody* leaverBody = Body(leaver);
    Rigidbody* turnerBody = Body(turner);
    for (Rigidbody* rb : {moverBody, leaverBody, turnerBody}) {
        rb->SetUseGravity(false);
        rb->SetVelocity({2, 0, 0});
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    }
    Vector3 leaverSimulated, turnerSimulated;
    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up());
    int64_t actFrame = -1;
    mover->AddComponent<OnUpdate>()->fn = [&] {
        if (world.time().frameCount() != 13) return;
        actFrame = world.time().frameCount();
        ASSERT_FALSE(mover->transform().position() == moverBody->position()) << "drawn between steps";
        mover->transform().SetPosition({100, 0, 0});
        leaverSimulated = leaverBody->position();
        leaverBody->SetEnabled(false);
        ASSERT_FALSE(turner->transform().position() == turnerBody->position());
        turnerSimulated = turnerBody->position();
        turner->transform().SetRotation(turn);
    };
    // Steps fall in frames 4, 8, 12, ...: frame 13 draws a quarter of the way to the next.
    for (int frame = 0; frame < 13; ++frame) world.Frame();
    ASSERT_EQ(actFrame, 13);
    EXPECT_EQ(mover->transform().position().x, 100.0f);
    EXPECT_TRUE(leaver->transform().position() == leaverSimulated);
    EXPECT_TRUE(turner->transform().position() == turnerSimulated);
    EXPECT_TRUE(turner->transform().rotation() == turn);
    // A frame without a step draws nothing over the move, and the next step starts from it.
    world.Frame();
    EXPECT_EQ(mover->transform().position().x, 100.0f);
    for (int frame = 0; frame < 8; ++frame) world.Frame();
    EXPECT_GT(moverBody->position().x, 100.0f);
    EXPECT_LT(moverBody->position().x, 100.2f);
}
