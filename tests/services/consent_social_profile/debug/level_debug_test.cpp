// The level buttons outside a running slingshot attempt: they change nothing and say why. The
// running attempt itself is ended through the built game in tests/app/dev_tools_test.cpp.
#include "services/consent_social_profile/debug/level_debug.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using Bowfolk::LevelDebug;

TEST(LevelDebug, OutsideARunningSlingshotAttemptTheButtonsEndNothing) {
    struct Case {
        const char* scene;
        const char* warning;
    };
    for (const Case& c : {Case{"Main", "works on the slingshot scene only"}, Case{"Slingshot", "no attempt is running"}}) {
        SCOPED_TRACE(c.scene);
        Engine::World world;
        world.SetActiveScene(world.CreateScene(c.scene, 1));
        EXPECT_EQ(LevelDebug::IsSlingshotScene(world), std::string(c.scene) == "Slingshot");
        auto* buttons = world.CreateGameObject("LevelDebug")->AddComponent<LevelDebug>();
        Engine::LogCapture log;
        EXPECT_FALSE(buttons->Fail());
        EXPECT_FALSE(buttons->Complete());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, c.warning));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

}  // namespace
