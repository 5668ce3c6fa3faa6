/*
 * Writes a JSON level template into the rig's assets, has a parent component create the level from
 * it, and hands the stuntman found there its settings, signal bus and flight control. The
 * constructor does this once; Build can be called again to get a new level on the same world,
 * container and parent. A test then launches the stuntman and lets FlyFor tick the flight. The
 * stuntman comes from the parent's current level, so ask stuntman() for it again after a rebuild.
 */
#pragma once
// A slingshot level for one shot: flat ground on the ground layer (its top at y = 0), the start at
// the origin, the finish gate far down the track and a stuntman whose capsule stands on the
// ground, with the scene services a shot needs wired by hand.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/physics_world.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace SlingshotTestSupport {

// The level's template; `animator` adds an animator with the given controller asset.
inline std::string ShotAreaTemplate(const std::string& animator = "") {
    // Carries its own trailing comma, so it fits in front of the SlingshotStuntman entry, and an
    // empty string leaves the component list valid.
    const std::string animatorComponent =
        animator.empty() ? "" : R"({"type": "Animator", "fields": {"controller": ")" + animator + R"("}},)";
    // The numbers depend on each other. The ground box is 4 high and centred at y = -2, so it
    // spans -4 to 0; 500 long around x = 200, it runs from -50 to 450, under both the start and
    // the finish at 400. The capsule, 2 high around y = 1, has its foot at 0. The stuntman's
    // quarter turn about y points his z axis along +x, towards the finish.
    return R"({"name": "Area", "components": [{"type": "SlingshotLevelArea",
                   "fields": {"Start": "Start", "Finish": "Finish", "Stuntman": "Stuntman"}}],
        "children": [
            {"name": "Start", "components": [{"type": "SlingshotStart"}]},
            {"name": "Finish", "transform": {"position": {"x": 400, "y": 0, "z": 0}},
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": {"x": 2, "y": 40, "z": 40}}},
                            {"type": "SlingshotFinish"}]},
            {"name": "Ground", "layer": 8, "transform": {"position": {"x": 200, "y": -2, "z": 0}},
             "components": [{"type": "BoxCollider", "fields": {"size": {"x": 500, "y": 4, "z": 40}}}]},
            {"name": "Stuntman", "transform": {"rotation": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}},
             "components": [
                {"type": "CapsuleCollider", "fields": {"center": {"x": 0, "y": 1, "z": 0}, "radius": 0.4, "height": 2}},
                {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},)" +
           animatorComponent + R"(
                {"type": "SlingshotStuntman", "fields": {"rootCapsule": "Stuntman", "rootBody": "Stuntman", "jetpack": "Stuntman/Jetpack"}}],
             "children": [{"name": "Jetpack", "components": [{"type": "SphereCollider"}]}]}]})";
}

// The finish subscription captures this, so a rig has to stay at the address where it was
// constructed.
struct ShotRig {
    // Declared first and so destroyed last, after the connection and services that refer to its
    // container and world.
    SlingshotWorldRig rig;
    std::shared_ptr<SlingshotGame::SlingshotGameSettings> settings =
        std::make_shared<SlingshotGame::SlingshotGameSettings>();
    std::shared_ptr<SlingshotGame::SlingshotFlightControlService> flightControl;
    std::shared_ptr<Thornvale::Core::Provider<SlingshotGame::ISlingshotLevelAreaParent>> parents =
        std::make_shared<Thornvale::Core::Provider<SlingshotGame::ISlingshotLevelAreaParent>>();
    SlingshotGame::SlingshotLevelAreaParent* parent = nullptr;
    // Counts over the rig's whole life; Build does not reset it.
    int finished = 0;
    Engine::Connection finishedHeard;

    // `controller`: an animator controller document the stuntman's animator reads, as "Controller".
    explicit ShotRig(const std::string& controller = "") {
        // FlyFor divides by this step, so one second is at most 50 ticks.
        rig.world.time().SetFixedDeltaTime(0.02f);
        // Bit 8 matches the layer of the template's Ground object; change both together.
        settings->collisionMask = Engine::LayerMask(1 << 8);
        flightControl = std::make_shared<SlingshotGame::SlingshotFlightControlService>(settings);
        SlingshotGame::DeclareSlingshotSignals(rig.container);
        if (!controller.empty()) rig.assets.Write("Controller.json", controller);
        rig.assets.Write("Area.json", ShotAreaTemplate(controller.empty() ? "" : "Controller"));
        parent =
            rig.world.CreateGameObject("Parent")->AddComponent<SlingshotGame::SlingshotLevelAreaParent>();
        auto collection = std::make_shared<SlingshotGame::SlingshotLevelAreaCollection>();
        collection->Levels = {"Area"};
        parent->Use(&rig.container, collection);
        parents->Registry(parent);
        // Subscribed before the first Build, so a finish signalled from then on is counted.
        finishedHeard = bus().Subscribe<SlingshotGame::SlingshotStuntmanFinished>([this] { ++finished; });
        Build();
    }

    Engine::SignalBus& bus() { return rig.container.signalBus(); }

    // (Re)builds the level area with its stuntman wired to the rig's services.
    void Build() {
        // Captured errors are reported only when creation fails. FAIL needs a void function and
        // returns from Build alone, so the caller carries on after it.
        Engine::LogCapture log;
        if (!parent->CreateLevel(1)) {
            for (const std::string& line : log.Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
            FAIL() << "the shot's level was not built";
        }
        // The same settings object went to the flight control service, so a test's change to it
        // reaches both.
        stuntman()->Use(settings, &bus(), flightControl);
        rig.world.Step(1);
    }

    // Null while the parent has no level.
    SlingshotGame::SlingshotStuntman* stuntman() const {
        SlingshotGame::SlingshotLevelArea* area = parent->Level();
        return area ? area->Stuntman() : nullptr;
    }

    // Flies until the flight is over or `seconds` of fixed steps have passed.
    void FlyFor(float seconds) {
        // The cast drops a partial step. A stuntman who is not flying gets no tick at all.
        const int steps = static_cast<int>(seconds / rig.world.time().fixedDeltaTime());
        for (int i = 0; i < steps && stuntman()->State() == SlingshotGame::SlingshotStuntmanState::Flying;
             ++i)
            stuntman()->TickFlightSteps();
    }
};

}  // namespace SlingshotTestSupport
