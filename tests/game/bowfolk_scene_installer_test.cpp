/*
 * Runs two scene installers by hand, with no scene loaded, and checks which bindings reach a
 * container and which errors reach the log. Both tests build a bare world, add an installer
 * component, fill its named fields through SetField with game objects, and then call
 * InstallBindings once on a fresh container. The first expects the very components it added to
 * come back out of the container, with one field left empty. The second hands over an object that
 * lacks the component and expects no binding for it. A log capture opened at the top of each test
 * carries the errors to the final assertions.
 */
#include "game/bowfolk_scene_installer.h"

#include <gtest/gtest.h>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/level/level.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/ground.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/ability_observer.h"
#include "collection/heroes/hero_manager.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "game/bowfolk_islands_installer.h"
#include "game/bowfolk_main_installer.h"

namespace {

using namespace Bowfolk;
using Bowfolk::SoundManager;
using Bowfolk::TapticManager;

TEST(BowfolkSceneInstallers, TheBattleSceneBindsTheObjectsItsFieldsReference) {
    Engine::LogCapture capture;
    // The errors are provoked on purpose, so the console is silenced while they are logged; the
    // capture still receives them, as the counts below show.
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    Engine::GameObject* sound = world.CreateGameObject("Sound");
    SoundManager* soundManager = sound->AddComponent<SoundManager>();
    Engine::GameObject* taptic = world.CreateGameObject("Taptic");
    TapticManager* tapticManager = taptic->AddComponent<TapticManager>();
    auto* installer = world.CreateGameObject("Installer")->AddComponent<BowfolkMainInstaller>();
    // The field takes the game object, not the component. The installer has to find the
    // SoundManager on it, and the pointer kept above is what the result is compared with.
    installer->SetField("soundManager", sound);
    installer->SetField("tapticManager", taptic);
    Engine::GameObject* levelObject = world.CreateGameObject("Level");
    Level* level = levelObject->AddComponent<Level>();
    installer->SetField("level", levelObject);
    Engine::GameObject* playerObject = world.CreateGameObject("PlayerController");
    PlayerController* player = playerObject->AddComponent<PlayerController>();
    installer->SetField("playerController", playerObject);
    Engine::GameObject* aiObject = world.CreateGameObject("AIController");
    AIController* ai = aiObject->AddComponent<AIController>();
    installer->SetField("aiController", aiObject);
    Engine::GameObject* groundObject = world.CreateGameObject("Ground");
    Ground* ground = groundObject->AddComponent<Ground>();
    installer->SetField("ground", groundObject);
    Engine::GameObject* spawnerObject = world.CreateGameObject("CastleUnitSpawner");
    CastleUnitSpawner* spawner = spawnerObject->AddComponent<CastleUnitSpawner>();
    installer->SetField("castleUnitSpawner", spawnerObject);
    Engine::GameObject* rig = world.CreateGameObject("CameraRig");
    // The Camera sits on a child of the rig, while CameraController goes on the rig itself, the
    // object the field receives.
    world.CreateGameObject("Main Camera", &rig->transform())->AddComponent<Engine::Camera>();
    CameraController* camera = rig->AddComponent<CameraController>();
    installer->SetField("cameraController", rig);
    Engine::GameObject* navObject = world.CreateGameObject("NavMeshService");
    auto* nav = navObject->AddComponent<NavMeshService>();
    installer->SetField("navMeshService", navObject);
    Engine::GameObject* heroesObject = world.CreateGameObject("HeroManager");
    auto* heroes = heroesObject->AddComponent<HeroManager>();
    installer->SetField("heroManager", heroesObject);
    // uiController is left empty, as a scene author might.

    Engine::DiContainer container;
    installer->InstallBindings(container);
    Engine::Log::SetConsoleEnabled(true);
    // Comparing addresses proves that the scene's own component was bound; a second SoundManager
    // built by the container would fail here although a binding exists.
    EXPECT_EQ(container.Resolve<SoundManager>().get(), soundManager);
    EXPECT_EQ(container.Resolve<TapticManager>().get(), tapticManager);
    EXPECT_EQ(container.Resolve<Level>().get(), level);
    EXPECT_EQ(container.Resolve<PlayerController>().get(), player);
    EXPECT_EQ(container.Resolve<AIController>().get(), ai);
    EXPECT_EQ(container.Resolve<Ground>().get(), ground);
    EXPECT_EQ(container.Resolve<CastleUnitSpawner>().get(), spawner);
    EXPECT_EQ(container.Resolve<CameraController>().get(), camera);
    EXPECT_EQ(container.Resolve<NavMeshService>().get(), nav);
    // The hero manager is looked up by its interface, so this also pins the contract under which
    // it is bound.
    EXPECT_EQ(container.Resolve<IHeroManager>().get(), heroes);
    EXPECT_TRUE(container.HasBinding<Armies::BattleArmiesController>());
    EXPECT_NE(container.TryResolve<AbilityObserver>(), nullptr);
    EXPECT_NE(container.TryResolve<PlayerArmyService>(), nullptr);
    // A change to what the scene initialises changes this number, so the count and the names in
    // the message have to be kept in step.
    EXPECT_EQ(container.ResolveAll<Engine::IInitializable>().size(), 8u)
        << "the sound manager, the haptics, the chest screen's actor, the ability observer, the "
           "statues manager, the hero items' settings, the hero shop conductor and the update "
           "prompt's adapter are initialised with the scene";
    // The empty field leaves its contract unbound, while the checks above show that the other
    // fields are bound all the same.
    EXPECT_FALSE(container.HasBinding<Thornvale::UI::UIController>());
    const auto errors = capture.Lines(Engine::LogLevel::Error);
    // Fatal on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("'uiController' references nothing"), std::string::npos) << errors.front();
}

TEST(BowfolkSceneInstallers, AFieldOnAnObjectWithoutTheComponentBindsNothing) {
    Engine::LogCapture capture;
    Engine::Log::SetConsoleEnabled(false);
    Engine::World world;
    auto* installer = world.CreateGameObject("Installer")->AddComponent<BowfolkIslandsInstaller>();
    // Unlike an empty field, this reference points at a real object; it is the search for the
    // component on it that finds nothing.
    installer->SetField("soundManager", world.CreateGameObject("Empty"));
    Engine::DiContainer container;
    installer->InstallBindings(container);
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(container.HasBinding<SoundManager>());
    // One error for the object without a SoundManager and four for fields that were not set: 1 + 4
    // = 5.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 5u)
        << "the sound manager, the empty screen controller and the map, traveller and clouds fields";
}

}  // namespace
