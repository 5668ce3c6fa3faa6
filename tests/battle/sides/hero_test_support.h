#pragma once
// A hero and a god shooter for the player's side tests: figures whose root is a unit that shoots,
// each loosing a plain projectile at its own place and writing its name into a shared shot log.
#include <memory>
#include <string>
#include <vector>

#include "battle/units/dynamic_construction.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "tests/battle/units/unit_test_support.h"

namespace HeroTestSupport {

// Who shot, in order, across every test shooter of a world.
inline std::vector<std::string>& ShotLog() {
    static std::vector<std::string> log;
    return log;
}

template <typename Base>
class LoggingShooter : public Base, public Bowfolk::IBarrageShooter {
public:
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return Bowfolk::Unit::FreezeMoves(); }
    void SetFreezeMoves(int32_t moves) override { Bowfolk::Unit::SetFreezeMoves(moves); }
    Engine::Transform& Transform() const override { return this->transform(); }
    Bowfolk::Projectile* PrepareProjectile() override {
        ++prepared;
        return nullptr;
    }
    Bowfolk::Projectile* Shoot() override {
        ShotLog().push_back(this->gameObject().name());
        Engine::GameObject* go = this->world().CreateGameObject("Load");
        go->transform().SetPosition(this->transform().position() + Engine::Vector3(0, 2, 0));
        auto* p = go->template AddComponent<Bowfolk::Projectile>();
        p->SetTeam(0);
        return p;
    }
    void SetAim(float, float, bool) override {}
    int prepared = 0;
};

// A hero: shoots before everyone (order -5) and takes itself down on removal.
class TestHero final : public LoggingShooter<Bowfolk::DynamicConstruction> {
    BOWFOLK_COMPONENT(TestHero)

public:
    int32_t ShootOrder() const override { return -5; }
    void Init() override { ++inits; }
    void SetupForTurn(bool isOurTurn) override { turns.push_back(isOurTurn); }
    void Remove() override { Engine::Destroy(&gameObject()); }
    float GetPower() const override { return Health(); }
    int inits = 0;
    std::vector<bool> turns;
};

// A god unit that shoots with the archers' order.
class TestGodShooter final : public LoggingShooter<Bowfolk::Unit> {
    BOWFOLK_COMPONENT(TestGodShooter)

public:
    int32_t ShootOrder() const override { return 0; }
};

// Registers both and writes their figure templates "Units/TestHero" and "Units/TestGod".
inline void Install(UnitTestSupport::Battlefield& field) {
    Engine::ComponentRegistry::Of(field.world).Register<TestHero>();
    Engine::ComponentRegistry::Of(field.world).Register<TestGodShooter>();
    field.dir.Write("Units/TestHero.json", UnitTestSupport::FigureTemplate("TestHero", false));
    field.dir.Write("Units/TestGod.json", UnitTestSupport::FigureTemplate("TestGodShooter", false));
    ShotLog().clear();
}

// `count` god units made from their template at x = 20 + 2 i, on the player's team.
inline std::vector<Bowfolk::Unit*> MakeGods(UnitTestSupport::Battlefield& field, int count) {
    std::vector<Bowfolk::Unit*> gods;
    for (int i = 0; i < count; ++i) {
        Bowfolk::Unit* unit =
            field.Make<Bowfolk::Unit>("Units/TestGod", 0, Engine::Vector3(20.0f + 2.0f * i, 0.0f, 0.0f));
        if (unit) unit->gameObject().SetName("God" + std::to_string(i));
        gods.push_back(unit);
    }
    return gods;
}

}  // namespace HeroTestSupport
