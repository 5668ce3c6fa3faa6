/*
 * Writes templates and settings as JSON into a temporary directory, points the world's asset store
 * at it and spawns units from there. FigureTemplate joins the limbs and the root's components into
 * one figure, Battlefield saves its variants, and Make turns one into a unit with a team and
 * health. PooledBattlefield adds the signal bus and projectile pool for archers. Type registration
 * has to come before the first spawn, and templates a test adds must be written before they are
 * asked for.
 */
#pragma once
// A small battlefield for the unit tests: a headless world on the battle's 0.033 s physics step
// reading its assets from a fresh directory, with a figure template (a body and capsule on the
// unit layer, a ragdoll of limbs on the ragdoll layer, hands and a bow) and its settings.
#include <memory>
#include <string>
#include <vector>

#include "battle/units/archer.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/unit.h"
#include "battle/units/unit_data_library.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "framework/ui/world_ui_registration.h"
#include "tests/battle/level/level_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace UnitTestSupport {

// Writes one limb as a child on layer 10 with a mass of 2. `collider` is a complete component
// object, and `joint` names the limb it hangs from; an empty `joint` leaves the limb without one,
// as the pelvis needs.
inline std::string Limb(const std::string& name, const std::string& collider, const std::string& joint,
                        float y, float x = 0.0f) {
    std::string components = R"([{"type": "Rigidbody", "fields": {"mass": 2}},)" + collider;
    if (!joint.empty())
        components += R"(, {"type": "CharacterJoint", "fields": {"connectedBody": ")" + joint + R"("}})";
    components += "]";
    return R"({"name": ")" + name + R"(", "layer": 10, "transform": {"position": {"x": )" +
           std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "z": 0}}, "components": )" +
           components + "}";
}

// A figure whose root carries `unitType` (Unit or Archer); `ragdoll` false leaves the ragdoll
// controller out.
inline std::string FigureTemplate(const std::string& unitType, bool ragdoll = true) {
    const std::string box = R"({"type": "BoxCollider", "fields": {"size": {"x": 0.4, "y": 0.4, "z": 0.4}}})";
    // The limbs are siblings under the root, so their positions are measured from the figure's
    // feet, and only the joints tie them together: torso to pelvis, head and arms to torso. The
    // order matters to tests that pick a limb by index.
    const std::string limbs =
        Limb("Pelvis", box, "", 0.9f) + "," + Limb("Torso", box, "Pelvis", 1.3f) + "," +
        Limb("Head", R"({"type": "SphereCollider", "fields": {"radius": 0.2}})", "Torso", 1.75f) + "," +
        Limb("ArmL", box, "Torso", 1.3f, -0.45f) + "," + Limb("ArmR", box, "Torso", 1.3f, 0.45f) + "," +
        R"({"name": "RightHand", "transform": {"position": {"x": 0.3, "y": 1.3, "z": 0}}},
           {"name": "LeftHand", "transform": {"position": {"x": -0.3, "y": 1.3, "z": 0}}},
           {"name": "Bow", "transform": {"position": {"x": 0.4, "y": 1.3, "z": 0.2}},
            "children": [{"name": "String", "transform": {"position": {"x": 0, "y": 0, "z": -0.2}}}]},
           {"name": "Spine", "transform": {"position": {"x": 0, "y": 1.1, "z": 0}}})";
    // The capsule is 1.8 high with its centre at 0.9, so it stands exactly on the root's origin.
    // The text stops inside the unit's fields to let the archer's extra ones follow.
    std::string components =
        R"([{"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "CapsuleCollider", "fields": {"center": {"x": 0, "y": 0.9, "z": 0}, "radius": 0.3, "height": 1.8}},
            {"type": ")" +
        unitType +
        R"(", "fields": {"settings": "Units/TestSettings", "rightHand": "RightHand", "leftHand": "LeftHand")";
    // Only an Archer gets these two fields, though the Spine and Bow children are present in each
    // figure.
    if (unitType == "Archer") components += R"(, "spineBone": "Spine", "bow": "Bow")";
    components += "}}";
    if (ragdoll) components += R"(, {"type": "RagdollContoller"})";
    components += "]";
    // The root's child list is the first "children" in the text. The warrior tests insert a shield
    // by searching for this exact spelling, so a change of spacing here breaks them.
    return R"({"name": "TestFigure", "layer": 6, "components": )" + components + R"(, "children": [)" +
           limbs + "]}";
}

// A hit of `damage` with a push and a point.
inline Bowfolk::DamageInfo Hit(float damage, Engine::Vector3 force = {}, Engine::Vector3 point = {}) {
    Bowfolk::DamageInfo hit;
    hit.damage = damage;
    hit.force = force;
    hit.point = point;
    return hit;
}

// The world, its assets and a ground box under y = 0.
class Battlefield {
public:
    // `settings` replaces the whole settings text and is not merged with the default, so a caller
    // has to repeat the values it still needs.
    explicit Battlefield(const std::string& settings =
                             R"({"health": 10, "damage": 5, "arrowPrefab": "Projectiles/TestArrow"})") {
        BattleTestSupport::RegisterTypes(world);
        Bowfolk::RegisterWorldUiComponents(Engine::ComponentRegistry::Of(world));
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        dir.Write("Units/TestSettings.json", settings);
        dir.Write("Units/Figure.json", FigureTemplate("Unit"));
        dir.Write("Units/ArcherFigure.json", FigureTemplate("Archer"));
        dir.Write("Units/NoRagdoll.json", FigureTemplate("Unit", false));
        dir.Write("Projectiles/TestArrow.json",
                  R"({"name": "TestArrow", "transform": {"scale": {"x": 2, "y": 2, "z": 2}},
                      "components": [{"type": "Projectile"}], "children": [{"name": "Mesh"}]})");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0; it reaches 50 from
        // the origin along x and z.
        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
    }

    // Returns null when the template cannot be spawned or its root has no T; in the second case
    // the root stays in the world. Setup runs before ScaleByLevel, and level 0 gives the starting
    // health, so a test may damage the unit straight away.
    template <typename T = Bowfolk::Unit>
    T* Make(const std::string& templateName, int team = 1, Engine::Vector3 position = {}) {
        Engine::InstantiateOptions options;
        options.position = position;
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(templateName, options);
        if (!root) return nullptr;
        T* unit = root->GetComponent<T>();
        if (!unit) return nullptr;
        unit->Setup(team, Bowfolk::UnitType::Default);
        unit->ScaleByLevel(0);
        return unit;
    }

    // Every object of that name in the world, inactive ones included.
    std::vector<Engine::GameObject*> Named(const std::string& name) {
        std::vector<Engine::GameObject*> found;
        for (Engine::Transform* t : world.FindObjectsOfType<Engine::Transform>(true))
            if (t->gameObject().name() == name) found.push_back(&t->gameObject());
        return found;
    }

    // Declared before the world, so it is destroyed after it and the asset files outlast
    // everything that may read them.
    TestSupport::TempAssetDir dir;
    Engine::World world;
};

// The battlefield with the projectile pool archers draw their arrows from, on a bus that
// carries the signals the pool listens to.
struct PooledBattlefield : Battlefield {
    // The base is complete by the time this body runs, so the pool gets a ready world. The signals
    // are declared before Initialize so that the bus knows them when the pool subscribes.
    explicit PooledBattlefield(const std::string& settings =
                                   R"({"health": 10, "damage": 5, "arrowPrefab": "Projectiles/TestArrow"})")
        : Battlefield(settings) {
        bus->DeclareSignal<Bowfolk::Signals::LevelWin>();
        bus->DeclareSignal<Bowfolk::Signals::LevelFailed>();
        bus->DeclareSignal<Bowfolk::Signals::LevelRestarted>();
        bus->DeclareSignal<Bowfolk::Signals::IslandReadyToStart>();
        bus->DeclareSignal<Bowfolk::Signals::PlayerArrowSkinLeveledUp>();
        pool->Use(world, bus, nullptr);
        pool->Initialize();
    }
    // Gives the archer its pool only after Make has set it up, and passes a null from Make on to
    // the caller. By default it stands 5 above the ground on the player's team.
    Bowfolk::Archer* MakeArcher(int team = 0, Engine::Vector3 at = {0, 5, 0}) {
        Bowfolk::Archer* archer = Make<Bowfolk::Archer>("Units/ArcherFigure", team, at);
        if (archer) archer->UsePool(pool);
        return archer;
    }

    // Declared before the pool, so this fixture lets go of the pool first, then the bus, and of
    // the world in the base last.
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Bowfolk::ProjectilePool> pool = std::make_shared<Bowfolk::ProjectilePool>();
};

}  // namespace UnitTestSupport
