#pragma once
// A small battlefield for the army tests: the unit tests' ground and figures with warriors on
// them, a routine host, a nav mesh service over a flat plane and a proxy template, and helpers
// that build groups and armies and run a routine to its end on the fixed step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "framework/services/coroutine_provider.h"
#include "tests/battle/units/unit_test_support.h"

namespace ArmyTestSupport {

// Warriors of health 10 striking for 3, standing on layer 0; a castle storm kills one unit.
inline const char* kSettings = R"({"health": 10, "damage": 3, "damagePerLevel": 0, "groundLayer": 1,
                                   "TargetsOnCastle": 1, "ragdollBlendTime": 0.1})";

// Two columns 1.5 apart, ranks 1.5 apart, no stagger.
inline Bowfolk::Armies::BattleGroupFormat Format(int columns = 2) {
    Bowfolk::Armies::BattleGroupFormat f;
    f.ColumnQuantity = columns;
    f.StepBetweenUnits = 1.5f;
    f.StepBetweenColumns = 1.5f;
    return f;
}

class ArmyField : public UnitTestSupport::Battlefield {
public:
    explicit ArmyField(const std::string& settings = kSettings) : Battlefield(settings) {
        Engine::Log::SetConsoleEnabled(false);
        dir.Write("Units/WarriorFigure.json", UnitTestSupport::FigureTemplate("Warrior"));
        // Off the ground's layer, so the warriors' ground rays never land on a proxy.
        dir.Write("Armies/Proxy.json", R"({"name": "Proxy", "layer": 2, "components": [
            {"type": "NavMeshAgent", "fields": {"acceleration": 40, "angularSpeed": 720,
             "stoppingDistance": 0, "obstacleAvoidanceType": 4}},
            {"type": "CapsuleCollider", "fields": {"center": {"x": 0, "y": 0.9, "z": 0}, "radius": 0.3, "height": 1.8}},
            {"type": "NavMeshWarrior"}]})");
        host = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        provider = std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host);
    }
    ~ArmyField() { Engine::Log::SetConsoleEnabled(true); }

    // A nav mesh service whose plane spans x -60..60 and z -20..20 at height 0.
    Bowfolk::NavMeshService* MakeNavMesh(bool withPlane = true) {
        Engine::GameObject* go = world.CreateGameObject("NavMesh");
        auto* service = go->AddComponent<Bowfolk::NavMeshService>();
        service->SetNavMeshWarriorPrefab("Armies/Proxy");
        if (withPlane) {
            Engine::GameObject* plane = world.CreateGameObject("Plane");
            plane->transform().SetLocalScale({120, 1, 40});
            service->SetPlane(&plane->transform());
        }
        service->BuildNavMesh();
        return service;
    }

    Bowfolk::Warrior* MakeWarrior(int team, Engine::Vector3 at = {}) {
        return Make<Bowfolk::Warrior>("Units/WarriorFigure", team, at);
    }

    // A group of `count` warriors on their slots from `anchor`.
    std::shared_ptr<Bowfolk::Armies::BattleGroup> MakeGroup(
        int team, int count, Engine::Vector3 anchor, Bowfolk::Armies::BattleGroupFormat format = Format()) {
        auto group = std::make_shared<Bowfolk::Armies::BattleGroup>();
        group->Setup(archetype, format, anchor);
        for (int i = 0; i < count; ++i) group->AddUnit(MakeWarrior(team, anchor), true);
        return group;
    }

    std::shared_ptr<Bowfolk::Armies::BattleArmy> MakeArmy(
        std::vector<std::shared_ptr<Bowfolk::Armies::BattleGroup>> groups, int direction) {
        auto army = std::make_shared<Bowfolk::Armies::BattleArmy>();
        army->Setup(std::move(groups), direction);
        return army;
    }

    // Runs the routine on the host until it ends; false when it is still running after maxFrames.
    bool Run(Engine::Routine routine, int maxFrames = 6000) {
        Engine::Coroutine c = host->StartCoroutine(std::move(routine));
        for (int i = 0; i < maxFrames && c.IsRunning(); ++i) world.Step(1);
        return !c.IsRunning();
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) world.Step(1);
        return done();
    }

    Thornvale::Utils::CoroutineProvider* host = nullptr;
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> provider;
    // One shared archetype, so groups of it merge.
    std::shared_ptr<const Bowfolk::UnitArchetype> archetype = std::make_shared<Bowfolk::UnitArchetype>();
};

inline float Flat(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace ArmyTestSupport
