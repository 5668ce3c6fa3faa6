// The pose copier pairs transforms by their place in a root-first, depth-first walk and copies
// over the shorter of the two hierarchies.
#include "services/consent_social_profile/debug/copy_skeleton_pose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using Bowfolk::CopySkeletonPose;

// A root with `children` children, the first of which has `grandchildren` of its own.
Engine::Transform& Rig(Engine::World& world, const std::string& name, int children, int grandchildren) {
    // The names tell the place of each transform: for the name R with 2 children and 2
    // grandchildren they are R, R0, R0_0, R0_1 and R1. The size is 1 + children + grandchildren,
    // provided there is at least one child to hold the grandchildren.
    Engine::Transform& root = world.CreateGameObject(name)->transform();
    for (int i = 0; i < children; ++i) {
        Engine::Transform& child = world.CreateGameObject(name + std::to_string(i), &root)->transform();
        if (i == 0)
            for (int k = 0; k < grandchildren; ++k)
                world.CreateGameObject(name + "0_" + std::to_string(k), &child);
    }
    return root;
}

TEST(CopySkeletonPose, CopiesEachPlaceOfTheDepthFirstWalkOverTheShorterList) {
    struct Case {
        const char* name;
        int fromChildren, fromGrand, toChildren, toGrand;
        int copied;
        bool warned;
    };
    // The copied count is the smaller of the two sizes. For the shorter target the source has 1 +
    // 2 + 2 = 5 transforms and the target 1 + 1 = 2, so 2 are copied; unequal sizes also bring a
    // warning.
    const std::vector<Case> cases = {
        {"same shape", 2, 1, 2, 1, 4, false},
        {"target shorter", 2, 2, 1, 0, 2, true},
        {"source shorter", 1, 0, 2, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        Engine::Transform& from = Rig(world, "F", c.fromChildren, c.fromGrand);
        Engine::Transform& to = Rig(world, "T", c.toChildren, c.toGrand);
        const std::vector<Engine::Transform*> source = CopySkeletonPose::Walk(from);
        for (size_t i = 0; i < source.size(); ++i) {
            // Each place gets its own number, counted from 1, so a swapped pair shows up and even
            // the root's position differs from the zero it starts with. With at most 5 places the
            // angle stays at or below 50 degrees.
            const float f = static_cast<float>(i + 1);
            source[i]->SetLocalPosition({f, 2.0f * f, 0.0f});
            source[i]->SetLocalEulerAngles({0.0f, 10.0f * f, 0.0f});
            source[i]->SetLocalScale({f, f, f});
        }
        auto* copier = world.CreateGameObject("Copier")->AddComponent<CopySkeletonPose>();
        copier->from = &from;
        copier->to = &to;
        Engine::LogCapture log;
        EXPECT_EQ(copier->CopyPose(), c.copied);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warned ? 1u : 0u);
        // A difference in size is no failure: the copy still runs to its end and says so.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Done"));
        const std::vector<Engine::Transform*> target = CopySkeletonPose::Walk(to);
        for (size_t i = 0; i < target.size(); ++i) {
            SCOPED_TRACE(target[i]->gameObject().name());
            if (static_cast<int>(i) < c.copied) {
                const float f = static_cast<float>(i + 1);
                EXPECT_EQ(target[i]->localPosition(), (Engine::Vector3{f, 2.0f * f, 0.0f}));
                // Position and scale are compared exactly, but the angle gets a tolerance, as it
                // may not come back bit for bit.
                EXPECT_NEAR(target[i]->localEulerAngles().y, 10.0f * f, 1e-3f);
                EXPECT_EQ(target[i]->localScale(), (Engine::Vector3{f, f, f}));
            } else {
                EXPECT_EQ(target[i]->localPosition(), Engine::Vector3::zero()) << "past the copied places";
            }
        }
    }
}

TEST(CopySkeletonPose, WalksRootFirstThenEachChildsWholeBranch) {
    Engine::World world;
    Engine::Transform& root = Rig(world, "R", 2, 2);
    std::vector<std::string> names;
    for (Engine::Transform* t : CopySkeletonPose::Walk(root)) names.push_back(t->gameObject().name());
    // A walk level by level would give R, R0, R1, R0_0, R0_1 instead, and poses would land on the
    // wrong transforms when the shapes differ.
    EXPECT_EQ(names, (std::vector<std::string>{"R", "R0", "R0_0", "R0_1", "R1"}));
}

}  // namespace
