/*
 * Holds the enemy castle's archers for a battle and keeps their list, their bosses and their
 * summed health in step with what happens to them. Setup has to come first: it fills the castle,
 * lists the archers and subscribes to their deaths and reserved damage, and those handlers then
 * change the shared lists and sums and raise the events. The later calls walk Bowfolk(), a fresh
 * list of the archers still there, so before Setup they find nobody. Power goes out in two steps:
 * the caller sums GetPowerWeight, then hands SetPower the share for one unit of weight.
 */
#include "battle/sides/ai_bowfolk_service.h"

#include <algorithm>
#include <climits>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/power_balance.h"
#include "battle/units/archer.h"
#include "battle/units/boss.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/unit_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {
// Every slot of any castle.
constexpr int kEverySlot = 99999;
}  // namespace

// The spawner and the level are replaced only when the container has them, so values given earlier
// through Use or UseLevel stay. The economy save is overwritten either way.
void AIBowfolkService::Inject(Engine::Injector& injector) {
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) spawner_ = spawner.get();
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
}

void AIBowfolkService::UseLevel(IBattleLevel* level,
                                std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave) {
    level_ = level;
    economySave_ = std::move(economySave);
}

void AIBowfolkService::Use(CastleUnitSpawner* spawner) {
    spawner_ = spawner;
}

void AIBowfolkService::Setup(LevelContent* levelContent, int sideTeam) {
    Castle* castle = levelContent ? levelContent->Castle() : nullptr;
    castle_ = castle;
    if (!castle) return;
    castle->Setup(BreakingImpulse{}, INT_MAX, nullptr);
    CastleUnitSpawner* spawner = spawner_.Get();
    // Without a spawner the castle still has its modules, but no archers are listed and no event
    // is raised.
    if (!spawner) return;
    for (Unit* unit : spawner->SpawnUnits(kEverySlot, sideTeam, castle, nullptr)) {
        // Counted before the type test, so a spawned unit that is no Archer is in the total though
        // it never enters bowfolk_.
        ++totalUnitCount_;
        auto* archer = dynamic_cast<Archer*>(unit);
        if (!archer) continue;  // only archers stand on an enemy castle
        archer->ScaleByLevel(0);
        archer->EnableCollider(true);
        bowfolk_.emplace_back(archer);
        maxHealth_ += archer->Health();
        currentHealth_ += archer->Health();
        if (Boss* boss = archer->gameObject().GetComponent<Boss>()) {
            bosses_.emplace_back(boss);
            // Subscribed ahead of the OnUnitDead handler below, which compares the number of
            // bosses with the number of archers and so needs the fallen boss out of bosses_.
            connections_.push_back(archer->OnDead().Subscribe([this, ref = Engine::Ref<Boss>(boss)] {
                std::erase_if(bosses_, [&](const Engine::Ref<Boss>& b) { return !b || b == ref; });
            }));
        }
        connections_.push_back(
            archer->OnDead().Subscribe([this, ref = Engine::Ref<Unit>(archer)] { OnUnitDead(ref.Get()); }));
        // Health leaves the sum when damage is reserved, not when the archer dies; that is why
        // OnUnitDead does not touch currentHealth_.
        connections_.push_back(archer->OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
            currentHealth_ -= reserved.damage;
            onUnitsStateChanged_.Invoke();
        }));
        // Kills on later lands pay more, and the bought kill reward adds to every kill.
        if (UnitDeathTracker* tracker = archer->gameObject().GetComponent<UnitDeathTracker>()) {
            const IBattleLevel* level = level_.Get();
            // Pack 0 pays x1 and pack 2 pays x3; without a level the multiplier is 1.
            tracker->SetMultiplier((level ? level->PackId() : 0) + 1);
            tracker->SetKillBonus(economySave_ ? economySave_->KillRewardLevel() : 0);
        }
    }
    onUnitsStateChanged_.Invoke();
}

// The result is a copy, so a caller's loop stays valid even if a death erases from bowfolk_ while
// it runs.
std::vector<Archer*> AIBowfolkService::Bowfolk() const {
    std::vector<Archer*> archers;
    for (const Engine::Ref<Archer>& archer : bowfolk_)
        if (Archer* a = archer.Get()) archers.push_back(a);
    return archers;
}

void AIBowfolkService::OnUnitDead(Unit* unit) {
    // References whose archer is already gone are dropped in the same pass, so the emptiness test
    // below counts only archers that still exist.
    std::erase_if(bowfolk_, [unit](const Engine::Ref<Archer>& ref) { return !ref || ref.Get() == unit; });
    onUnitsStateChanged_.Invoke();
    // The boss step needs a list that is not empty, or 0 >= 0 would pass. With 2 bosses and 1
    // plain archer, 2 >= 3 fails; once the plain archer falls, 2 >= 2 holds and both bosses get
    // the higher limit.
    if (bowfolk_.empty()) onAllBowfolkDie_.Invoke();
    // With only bosses left the player's whole volley may fall on them.
    if (!bowfolk_.empty() && bosses_.size() >= bowfolk_.size())
        for (const Engine::Ref<Boss>& boss : bosses_)
            if (Boss* b = boss.Get())
                if (Unit* u = b->gameObject().GetComponent<Unit>()) u->SetUpMaxProjectiles(10000);
}

void AIBowfolkService::SetActiveBowfolk(bool isActive) {
    for (Archer* archer : Bowfolk()) {
        archer->gameObject().SetActive(isActive);
        archer->SetAnimatorMirror(true);
    }
}

void AIBowfolkService::SetupForTurn(bool turn) {
    const std::vector<Archer*> archers = Bowfolk();
    if (archers.empty()) return;
    // The two flags run opposite ways: on the enemy's turn the castle's arrow collision is
    // disabled with true and the archers' colliders are switched off with false.
    if (Castle* castle = castle_.Get()) castle->DisableArrowCollision(turn);
    for (Archer* archer : archers) {
        archer->EnableCollider(!turn);
        archer->SetupForTurn(turn);
    }
}

// Health is set to the full new value, so a call after damage has been dealt also refills the
// archers.
void AIBowfolkService::SetPower(float unitPower) {
    maxHealth_ = 0.0f;
    currentHealth_ = 0.0f;
    for (Archer* archer : Bowfolk()) {
        // The fallback weight of 1 has to match the one in GetPowerWeight, or the shares would not
        // add up to the power divided. A weight of 2 with a unitPower of 15 gives Split 30.
        const float weight = archer->Settings() ? archer->Settings()->powerWeight : 1.0f;
        const PowerSplit split = PowerBalance::Split(weight * unitPower);
        const auto health = static_cast<float>(split.health);
        archer->SetHealth(health);
        archer->SetMaxHealth(health);
        archer->ArrowDamage = static_cast<float>(split.damage);
        maxHealth_ += health;
        currentHealth_ += health;
    }
    onUnitsStateChanged_.Invoke();
}

float AIBowfolkService::GetPowerWeight() const {
    float weight = 0.0f;
    for (Archer* archer : Bowfolk()) weight += archer->Settings() ? archer->Settings()->powerWeight : 1.0f;
    return weight;
}

void AIBowfolkService::FreezeTick() {
    for (Archer* archer : Bowfolk()) archer->FreezeTick();
}

Engine::Vector3 AIBowfolkService::GetViewCenterPoint() const {
    Castle* castle = castle_.Get();
    return castle ? castle->transform().position() + Engine::Vector3(0, kCastlePointHeight, 0)
                  : Engine::Vector3::zero();
}

Engine::Bounds AIBowfolkService::GetViewBounds() const {
    Castle* castle = castle_.Get();
    return castle ? castle->CastleBounds() : Engine::Bounds();
}

}  // namespace Bowfolk
