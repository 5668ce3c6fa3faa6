/*
 * Puts together a world and a container by hand, so that a benchmark can fly the level without the
 * game's start-up. The constructor prepares what the level needs: component types, asset root,
 * fixed step, signals and providers. BuildAreaOne then creates the level and wires its stuntman,
 * and is a separate call so that a derived scene can first adjust the world or the settings, as
 * the landing benchmark does. The settings, signal bus, flight control and parents provider are
 * shared by the stuntman and the parts a benchmark adds, such as a shooter or a camera follower.
 */
#pragma once
// The shipped slingshot level 1 with its stuntman, as the slingshot benchmarks fly it: the
// program's types, the data directory's assets, the game's fixed step and the mode's signals.
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/commands/provider.h"
#include "game/program_registration.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/level_saveable_registry.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_theme_holder.h"

struct SlingshotAreaScene {
    // About 30 steps a second (1 / 0.033 = 30.3). The landing benchmark passes the same constant
    // to its ragdoll and physics steps, so they match the world's.
    static constexpr float kFixedStep = 0.033f;

    // Declared before the container, which is given this world, and so destroyed after it.
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<SlingshotGame::SlingshotGameSettings> settings =
        std::make_shared<SlingshotGame::SlingshotGameSettings>();
    std::shared_ptr<SlingshotGame::SlingshotFlightControlService> flightControl;
    // Holds no area until BuildAreaOne registers one.
    std::shared_ptr<Thornvale::Core::Provider<SlingshotGame::ISlingshotLevelAreaParent>> parents =
        std::make_shared<Thornvale::Core::Provider<SlingshotGame::ISlingshotLevelAreaParent>>();
    // Not owned here, and null until BuildAreaOne has run; launching before that would dereference
    // null.
    SlingshotGame::SlingshotStuntman* stuntman = nullptr;

    SlingshotAreaScene() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterProgram(world);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.time().SetFixedDeltaTime(kFixedStep);
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        SlingshotGame::DeclareSlingshotSignals(container);
        // The registries the area's objects register with as the mode's installer binds them.
        Thornvale::Core::BindProvider<SlingshotGame::LevelSaveableRegistry>(container);
        Thornvale::Core::BindProvider<SlingshotGame::SlingshotLevelMarkersRegistry>(container);
        Thornvale::Core::BindProvider<SlingshotGame::SlingshotThemeHolder>(container);
        settings->collisionMask = Engine::LayerMask(257);
    }

    // Area 1 and its stuntman, flown with the scene's settings.
    void BuildAreaOne() {
        flightControl = std::make_shared<SlingshotGame::SlingshotFlightControlService>(settings);
        auto* parent =
            world.CreateGameObject("Parent")->AddComponent<SlingshotGame::SlingshotLevelAreaParent>();
        auto collection = std::make_shared<SlingshotGame::SlingshotLevelAreaCollection>();
        collection->Levels = {"Slingshot/Areas/Area_01"};
        // The parent gets the container's address, so this scene has to stay where it is for as
        // long as the level is in use.
        parent->Use(&container, collection);
        parents->Registry(parent);
        // Takes the only entry of Levels, so numbering starts at 1. The stuntman is read from the
        // level made here, which is why its lookup and wiring come after.
        parent->CreateLevel(1);
        stuntman = parent->Level()->Stuntman();
        stuntman->Use(settings, &container.signalBus(), flightControl);
    }
};
