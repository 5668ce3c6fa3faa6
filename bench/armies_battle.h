/*
 * Sets up a complete battle in its own world, so a benchmark can run its frames without a scene
 * file. Constructing the battle prepares the ground, nav mesh, screen and shooters but no warriors
 * or arrows. Those come from starting a fight and starting a volley, and each of these calls first
 * clears what its previous call left, so both can be repeated during a run. The caller then
 * advances the world, ticks the barrage itself and collects the UI draw list. Phase timers hook
 * into the same world and add up the time spent between two hook orders.
 */
#pragma once
// The armies benchmark's battlefield, shared by the benchmarks that add to its heaviest frame:
// two armies of 20 shipped warriors fighting a melee on the nav mesh under a volley of 30 arrows,
// with the battle screen's UI laid out and its draw list built (headless: no GPU).

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/armies/army_info.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/armies/r_fight.h"
#include "battle/battle_registration.h"
#include "battle/scene/camera_controller.h"
#include "battle/units/battle_group_format.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/warrior.h"
#include "bench/fixed_shooter.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/flat_geometry.h"
#include "engine/render/ui_geometry.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "framework/framework_registration.h"
#include "framework/game/neighbour_signals.h"
#include "framework/services/coroutine_provider.h"
#include "screens/screens_registration.h"

namespace ArmiesBench {

using Clock = std::chrono::steady_clock;

inline constexpr int kArrows = 30;
// Split evenly over two groups by integer division, so keep it even: 21 would still give 10 + 10
// warriors.
inline constexpr int kWarriorsPerArmy = 20;
// At 1/60 s a frame this is 1.5 s between volleys.
inline constexpr int kVolleyFrames = 90;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Time spent between two hooks of a frame phase, summed over the run.
struct PhaseTimer {
    // Only ever grows, so the cost of a single frame is the difference between two readings taken
    // around it.
    double total = 0.0;
    Clock::time_point started;
    Engine::Connection begin;
    Engine::Connection end;
    // Both hooks capture `this`, so the timer must stay at the same address while they are
    // connected. The work to be measured must be ordered between beforeOrder and afterOrder. A
    // phase that runs several times in one frame adds each run to the total.
    void Around(Engine::World& world, Engine::FramePhase phase, int beforeOrder, int afterOrder) {
        begin = world.AddHook(phase, beforeOrder, [this] { started = Clock::now(); });
        end = world.AddHook(phase, afterOrder, [this] { total += Seconds(started, Clock::now()); });
    }
};

using Shooter = BenchSupport::FixedShooter;

// The battlefield of the battle scene: ground on the ground layer, the nav plane of "Main" with
// the shipped proxy template, a camera rig, the battle screen on a screen canvas, 30 shooters at
// the player's castle aiming over the melee at the enemy's castle, and the two armies.
struct Battle {
    // Declared first and so destroyed last, after the members below that refer to it. The fixed
    // frame delta and seed keep runs comparable.
    Engine::World world{[] {
        Engine::WorldOptions options;
        options.frameDelta = 1.0 / 60.0;
        options.seed = 1;
        return options;
    }()};
    std::shared_ptr<Bowfolk::ArrowSettings> arrowSettings = std::make_shared<Bowfolk::ArrowSettings>();
    // Declared before the barrage, which is given raw pointers to them, so on destruction the
    // barrage goes first.
    std::vector<std::unique_ptr<Shooter>> shooters;
    // This and `host` point at components on the world's own game objects; nothing here deletes
    // them.
    Bowfolk::NavMeshService* nav = nullptr;
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    std::unique_ptr<Bowfolk::Barrage> barrage;
    std::unique_ptr<Bowfolk::RFight> fight;
    std::shared_ptr<Bowfolk::Armies::BattleArmy> armies[2];
    Engine::Coroutine fightRoutine;
    // The warriors' objects of the current fight, kept so that the next StartFight can destroy
    // them.
    std::vector<Engine::GameObject*> bodies;
    Engine::FlatBatch uiBatch;
    // Where the enemy's kills are paid, as the battle's signal bus pays them.
    std::shared_ptr<Engine::SignalBus> signals = std::make_shared<Engine::SignalBus>();

    Battle() {
        // Component types are registered before the templates further down are instantiated from
        // them.
        auto& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterFrameworkComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        // The battle screen's template holds the screens' widgets.
        Bowfolk::RegisterScreensComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        // About two 1/60 s frames long, so physics work does not fall evenly on each frame.
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        signals->DeclareSignal<Bowfolk::UnitKilled>();
        // 2369 = 2048 + 256 + 64 + 1, that is bits 11, 8, 6 and 0. Bit 8 is the ground's layer set
        // below, and bit 11 is the same bit as defenceMask.
        arrowSettings->hitMask = 2369;
        arrowSettings->ragdollMask = 1024;
        arrowSettings->defenceMask = 2048;

        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->SetLayer(8);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the warriors
        // are placed.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({600, 1, 100});

        Engine::GameObject* navObject = world.CreateGameObject("NavMeshService");
        Engine::GameObject* plane = world.CreateGameObject("NavPlane", &navObject->transform());
        plane->transform().SetLocalScale({440, 1, 60});
        nav = navObject->AddComponent<Bowfolk::NavMeshService>();
        // The plane and the proxy template have to be set before the mesh is built.
        nav->SetPlane(&plane->transform());
        nav->SetNavMeshWarriorPrefab("Units/Templates/NavMeshWarrior");
        nav->BuildNavMesh();
        host = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();

        Engine::GameObject* rig = world.CreateGameObject("CameraRig");
        Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera", &rig->transform());
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>();

        // The battle screen as the UI controller shows it, on a screen canvas of its own.
        Engine::GameObject* canvas =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/ScreenCanvas");
        Engine::InstantiateOptions screen;
        screen.parent = canvas ? canvas->transform().Find("Screens") : nullptr;
        world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/Screens/UIGameScreen",
                                                                            screen);

        // One shooter per arrow, 0.4 apart: x runs from -80 to -80 + 0.4 * 29 = -68.4.
        for (int i = 0; i < kArrows; ++i)
            shooters.push_back(std::make_unique<Shooter>(
                world, Engine::Vector3(-80.0f + 0.4f * static_cast<float>(i), 12.0f, 0.0f), arrowSettings,
                ground->transform()));
        world.Step(2);
    }

    // Two armies of two groups of ten, 12 apart across x = 0, set to fight.
    void StartFight() {
        // The routine runs the fight's code, so it is stopped before the fight is freed. The old
        // warriors go next, and one step passes before new ones are created. On the first call
        // there is nothing to clear.
        Engine::StopCoroutine(fightRoutine);
        fight.reset();
        for (Engine::GameObject* body : bodies) world.Destroy(body);
        bodies.clear();
        world.Step(1);
        const char* kinds[2][2] = {{"Units/PlayerSwordsman", "Units/PlayerShieldBearer"},
                                   {"Units/EnemySwordsman", "Units/EnemyShieldBearer"}};
        Bowfolk::Armies::BattleGroupFormat format;
        format.ColumnQuantity = 5;
        format.StepBetweenUnits = 1.5f;
        format.StepBetweenColumns = 1.5f;
        format.ColumnOffset = 0.5f;
        Bowfolk::Armies::ArmyInfo infos[2];
        for (int team = 0; team < 2; ++team) {
            // Team 0 stands at negative x and team 1 mirrors it: the groups' anchors are x = -6
            // and -9 against 6 and 9, so the front groups are 12 apart. The same sign flips the
            // warriors' yaw.
            const float direction = team == 0 ? 1.0f : -1.0f;
            std::vector<std::shared_ptr<Bowfolk::Armies::BattleGroup>> groups;
            for (int g = 0; g < 2; ++g) {
                auto archetype =
                    world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(kinds[team][g]);
                const Engine::Vector3 anchor(-direction * (6.0f + 3.0f * static_cast<float>(g)), 0.0f,
                                             -3.0f + 0.0f * static_cast<float>(g));
                auto group = std::make_shared<Bowfolk::Armies::BattleGroup>();
                group->Setup(archetype, format, anchor);
                for (int i = 0; i < kWarriorsPerArmy / 2; ++i) {
                    auto* warrior =
                        dynamic_cast<Bowfolk::Warrior*>(archetype->Instantiate(world, nullptr, 0));
                    // All ten warriors of a group start on its anchor; the spacing is in the
                    // format given to the group, not applied here.
                    warrior->transform().SetPositionAndRotation(
                        anchor, Engine::Quaternion::Euler(0, 90.0f * direction, 0));
                    warrior->Setup(team, archetype->UnitType);
                    warrior->ScaleByLevel(0);
                    // Units without a tracker are simply left out of the kill signals.
                    if (auto* tracker = warrior->gameObject().GetComponent<Bowfolk::UnitDeathTracker>())
                        tracker->SetSignalBus(signals);
                    group->AddUnit(warrior, true);
                    bodies.push_back(&warrior->gameObject());
                }
                groups.push_back(group);
            }
            armies[team] = std::make_shared<Bowfolk::Armies::BattleArmy>();
            armies[team]->Setup(std::move(groups), team == 0 ? 1 : -1);
            infos[team].Army = armies[team];
            infos[team].DirectionFactor = armies[team]->DirectionFactor();
        }
        world.Step(2);
        fight = std::make_unique<Bowfolk::RFight>();
        fight->UseNavMeshService(nav);
        fight->Setup(infos[0], infos[1]);
        // The coroutine works on the object held by `fight`, which must stay alive while it runs.
        // Callers check whether the routine is still running to decide when to start a new fight.
        fightRoutine = host->StartCoroutine(fight->FightRoutine());
    }

    void StartVolley() {
        // Arrows of the last volley are removed explicitly before its barrage is replaced; on the
        // first call there is no barrage yet.
        if (barrage) barrage->DestroySpawnedProjectiles();
        std::vector<Bowfolk::IBarrageShooter*> list;
        for (auto& s : shooters) list.push_back(s.get());
        const Bowfolk::ProjectilePath aim({-80, 12, 0}, {80, 11, 0}, 60.0f);
        // The two masks are bits 6 and 8, both also in the arrows' hitMask; bit 8 is the ground's
        // layer.
        barrage = std::make_unique<Bowfolk::Barrage>(world, list, aim, 1.0f, 0.5f, 1 << 6, 1 << 8, 0,
                                                     Engine::Vector2(10.0f, 10.0f));
        // Targets are initialised before the first tick. The tiny tick starts the volley here, and
        // from then on the caller ticks the barrage each frame next to the world's own frame.
        barrage->InitializeTargets();
        barrage->Tick(0.001f);
    }

    // The battle screen drawn headless: the draw list and the images' triangles.
    size_t DrawUi() {
        // Starts from an empty batch, otherwise triangles would pile up from call to call.
        uiBatch = Engine::FlatBatch();
        const std::vector<Engine::UiDrawItem> items =
            world.GetOrCreateSystem<Engine::UiSystem>().CollectDrawList();
        // Only images add triangles, yet the returned count covers the whole list: 10 items with 7
        // images append 7 and return 10.
        for (const Engine::UiDrawItem& item : items)
            if (const auto* image = dynamic_cast<const Engine::Image*>(item.graphic))
                Engine::UiGeometry::AppendImage(uiBatch, *image, item.worldCorners, item.color);
        return items.size();
    }

    // Counts the units still listed in the groups: 0 before the first StartFight, and 2 * 2 * 10 =
    // 40 with both armies at full strength.
    int Fighting() const {
        int alive = 0;
        for (const auto& army : armies)
            if (army)
                for (const auto& group : army->Groups()) alive += static_cast<int>(group->Units().size());
        return alive;
    }
};

}  // namespace ArmiesBench
