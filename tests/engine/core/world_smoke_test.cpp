/*
 * Runs three frames of an empty world and checks the count.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

TEST(WorldSmoke, RunsFrames) {
    Engine::World world;
    world.Step(3);
    EXPECT_EQ(world.time().frameCount(), 3);
}
