/*
 * Checks how the scene installers turn object fields into container bindings. Each test puts an
 * installer into a world, points its fields at game objects, installs into an empty container and
 * then compares the bindings with the captured log. A field that yields no component costs one
 * error and its own binding, while the remaining fields are still bound.
 */
#include "framework/game/bowfolk_scene_installers.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/log/log.h"
#include "framework/game/bowfolk_registration.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"

namespace {

using namespace Bowfolk;
using Thornvale::Sound::SoundManager;
using Thornvale::Taptic::TapticManager;

TEST(BowfolkSceneInstallers, TheBattleSceneBindsTheObjectsItsFieldsReference) {
    RegisterFrameworkBowfolkBindings();
    Engine::LogCapture capture;
    // The console switch is static and outlives the test, so it is turned back on before the first
    // assertion: a failing ASSERT returns at once and would skip a later reset. The capture still
    // receives the lines meanwhile.
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    Engine::GameObject* sound = world.CreateGameObject("Sound");
    SoundManager* soundManager = sound->AddComponent<SoundManager>();
    Engine::GameObject* taptic = world.CreateGameObject("Taptic");
    TapticManager* tapticManager = taptic->AddComponent<TapticManager>();
    auto* installer = world.CreateGameObject("Installer")->AddComponent<BowfolkMainInstaller>();
    // The field is given the game object, not the component; the installer has to find the
    // SoundManager on it, and the container must hand out that same instance.
    installer->SetField("soundManager", sound);
    installer->SetField("tapticManager", taptic);
    // uiController is left empty, as a scene author might.

    Engine::DiContainer container;
    installer->InstallBindings(container);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(container.Resolve<SoundManager>().get(), soundManager);
    EXPECT_EQ(container.Resolve<TapticManager>().get(), tapticManager);
    EXPECT_EQ(container.ResolveAll<Engine::IInitializable>().size(), 2u) << "both are initialised with the scene";
    EXPECT_FALSE(container.HasBinding<Thornvale::UI::UIController>());
    const auto errors = capture.Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("'uiController' references nothing"), std::string::npos) << errors.front();
    bool reported = false;
    // One matching line is enough here. The comma keeps a longer name such as LevelStartChain from
    // passing for the row Level.
    for (const std::string& line : capture.Lines(Engine::LogLevel::Info))
        reported = reported || (line.rfind("[BowfolkMainInstaller] ", 0) == 0 && line.find("Level,") != std::string::npos);
    EXPECT_TRUE(reported) << "the rows nobody provides yet are named";
}

TEST(BowfolkSceneInstallers, AFieldOnAnObjectWithoutTheComponentBindsNothing) {
    RegisterFrameworkBowfolkBindings();
    Engine::LogCapture capture;
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    auto* installer = world.CreateGameObject("Installer")->AddComponent<BowfolkIslandsInstaller>();
    // This object exists but carries no SoundManager, which has to count as an error just like a
    // field that was left empty.
    installer->SetField("soundManager", world.CreateGameObject("Empty"));
    Engine::DiContainer container;
    installer->InstallBindings(container);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(container.HasBinding<SoundManager>());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u) << "the sound manager and the empty screen controller";
}

}  // namespace
