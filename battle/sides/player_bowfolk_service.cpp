/*
 * Fills the player's castle with units, keeps their count and health, and gathers the shooters for
 * each arrow preparation. Setup and the services come first; SpawnBowfolk then replaces the whole
 * set, while AddArcher and AddArcherOnIndex add to it through PlaceAdded. Units from either path
 * pass through SetupUnit, which wires the death and damage handlers that keep the health current.
 * bowfolk_ holds refs, and the other methods work on the list of existing units that Bowfolk()
 * makes from it.
 */
#include "battle/sides/player_bowfolk_service.h"

#include <algorithm>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/archer.h"
#include "battle/units/shadow_shooter.h"
#include "battle/units/unit.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/replacement_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

// The completion callback of a pop-in uses this object, so no tween may finish after it is gone.
PlayerBowfolkService::~PlayerBowfolkService() {
    for (Engine::Tween& tween : popIns_) tween.Kill();
}

void PlayerBowfolkService::Inject(Engine::Injector& injector) {
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) spawner_ = spawner.get();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    boosts_ = injector.TryGet<UnitsBoostService>();
    shootService_ = injector.TryGet<PlayerShootService>();
    skins_ = injector.TryGet<ISkinsService>();
}

// Leaves the skins service as it is; without one, SkinMaterial returns null.
void PlayerBowfolkService::Use(CastleUnitSpawner* spawner,
                               std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                               std::shared_ptr<UnitsBoostService> boosts,
                               std::shared_ptr<PlayerShootService> shootService) {
    spawner_ = spawner;
    economy_ = std::move(economy);
    boosts_ = std::move(boosts);
    shootService_ = std::move(shootService);
}

void PlayerBowfolkService::Setup(Castle* castle, ShootTrajectory* shootTrajectory,
                                 Engine::Transform* unitsParent) {
    castle_ = castle;
    shootTrajectory_ = shootTrajectory;
    unitsParent_ = unitsParent;
}

int PlayerBowfolkService::GearLevel() const {
    return economy_ ? economy_->GearLevel() : 0;
}

std::shared_ptr<Engine::Material> PlayerBowfolkService::SkinMaterial() const {
    const Skins::ColorSkin* color = skins_ ? skins_->ActiveColorSkin() : nullptr;
    // Renderers take materials as shared and mutable; skins never change the one they hand out.
    return color ? std::const_pointer_cast<Engine::Material>(color->setup().material) : nullptr;
}

// A fresh list on every call, without refs whose unit is gone. Loops over it can run while a death
// handler erases from bowfolk_.
std::vector<Unit*> PlayerBowfolkService::Bowfolk() const {
    std::vector<Unit*> units;
    for (const Engine::Ref<Unit>& unit : bowfolk_)
        if (Unit* u = unit.Get()) units.push_back(u);
    return units;
}

// A unit with 1 frozen move left is still out; it counts again at 0.
std::vector<Unit*> PlayerBowfolkService::ActiveUnits() const {
    std::vector<Unit*> units;
    for (Unit* unit : Bowfolk())
        if (unit->FreezeMoves() < 1) units.push_back(unit);
    return units;
}

float PlayerBowfolkService::Power() const {
    float power = 0.0f;
    for (Unit* unit : Bowfolk()) power += unit->GetPower();
    return power;
}

// Boost and level come before the health is read, so the totals hold scaled values. It doesn't add
// the unit to bowfolk_; the caller does that.
void PlayerBowfolkService::SetupUnit(Unit& unit) {
    if (boosts_) boosts_->SetupUnitBoost(unit);
    unit.ScaleByLevel(GearLevel());
    maxHealth_ += unit.Health();
    currentHealth_ += unit.Health();
    connections_.push_back(
        unit.OnDead().Subscribe([this, ref = Engine::Ref<Unit>(&unit)] { OnUnitDead(ref.Get()); }));
    connections_.push_back(unit.OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
        currentHealth_ -= reserved.damage;
        onBowfolkStateChanged_.Invoke();
    }));
    // New units start as in the player's own turn; SetupForTurn(false) turns the collider on.
    unit.EnableCollider(false);
    onBowfolkStateChanged_.Invoke();
}

void PlayerBowfolkService::SpawnBowfolk(int unitsCount, const UnitArchetype* archetype) {
    // The old set goes first, whatever stands under the units' parent with it.
    if (Engine::Transform* parent = unitsParent_.Get()) {
        // Runs backwards so that a child leaving the parent can't shift the indexes still to be
        // visited.
        for (int i = parent->childCount() - 1; i >= 0; --i)
            Engine::Destroy(&parent->GetChild(i)->gameObject());
    } else if (CastleUnitSpawner* spawner = spawner_.Get()) {
        spawner->DestroyUnits(bowfolk_);
    }
    bowfolk_.clear();
    // The old units' handlers go before the totals are reset, so a late event from one of them
    // can't change the new set's health.
    connections_.clear();
    for (Engine::Tween& tween : popIns_) tween.Kill();
    popIns_.clear();
    bowfolkZonePositionIndex_ = 0;
    maxHealth_ = currentHealth_ = 0.0f;
    totalUnitCount_ = 0;

    CastleUnitSpawner* spawner = spawner_.Get();
    // The old set is already gone here, so a count below 1 simply leaves the castle empty.
    if (!spawner || unitsCount < 1) return;
    // Each entry is the same: one archetype and the skin material active at this moment.
    std::vector<Gods::Processors::ReplacementUnit> entries(static_cast<size_t>(unitsCount),
                                                           {archetype, 1, false, SkinMaterial()});
    std::vector<Unit*> units;
    const int used = spawner->SpawnUnits(entries, castle_.Get(), kTeam, units);
    if (used < 0) return;
    // Later archers continue from this index: if 5 is returned, the first AddArcher asks for slot
    // 6.
    bowfolkZonePositionIndex_ = used;
    for (Unit* unit : units) {
        if (Engine::Transform* parent = unitsParent_.Get()) unit->transform().SetParent(parent, true);
        bowfolk_.emplace_back(unit);
    }
    // A second loop, so that every unit is in bowfolk_ before the first SetupUnit raises its
    // event.
    for (Unit* unit : units) SetupUnit(*unit);
    totalUnitCount_ = static_cast<int>(bowfolk_.size());
}

Unit* PlayerBowfolkService::AddArcher(const UnitArchetype* skin) {
    // The slot is worked out before PlaceAdded advances the index: from 5 it asks for slot 6, and
    // the index then becomes 6 as well.
    return PlaceAdded(skin, bowfolkZonePositionIndex_ + 1);
}

Unit* PlayerBowfolkService::AddArcherOnIndex(const UnitArchetype* skin, int index) {
    return PlaceAdded(skin, index);
}

// Returns null when there is no spawner or it gives no unit; the health and the count are then
// unchanged.
Unit* PlayerBowfolkService::PlaceAdded(const UnitArchetype* skin, int slot) {
    ++bowfolkZonePositionIndex_;
    CastleUnitSpawner* spawner = spawner_.Get();
    Unit* unit = spawner ? spawner->AddUnit(kTeam, castle_.Get(), slot, skin, SkinMaterial()) : nullptr;
    if (!unit) return nullptr;
    if (Engine::Transform* parent = unitsParent_.Get()) unit->transform().SetParent(parent, true);
    SetupUnit(*unit);
    bowfolk_.emplace_back(unit);

    // Starts at nothing and grows to full size; the link ties the tween to the archer's object.
    unit->transform().SetLocalScale(Engine::Vector3::zero());
    Engine::Tween popIn = Engine::Tweens::Scale(unit->transform(), 1.0f, kPopInTime);
    popIn.SetEase(Engine::Ease::OutElastic, 1.2f, 0.3f).SetLink(unit->gameObject());
    popIn.OnComplete([this] {
        // An archer that stands only after the volley has flown waits for the next turn's arrows.
        if (shootTrajectory_ && shootService_ && !shootService_->Shooted) PrepareArrow();
    });
    // Drops finished tweens on each addition, so the list holds only those that may still need
    // killing.
    std::erase_if(popIns_, [](const Engine::Tween& tween) { return !tween.IsActive(); });
    popIns_.push_back(popIn);

    ++totalUnitCount_;
    // The unit must already be in bowfolk_ here, because both totals are summed anew from that
    // list. The health SetupUnit added is replaced, not counted twice.
    UpdateStats();
    onBowfolkStateChanged_.Invoke();
    return unit;
}

// Does nothing outside an active turn or without an aim. Frozen units are left out, archers come
// first and their shadow shooters after them, and all share one path built from the current angle
// and power.
void PlayerBowfolkService::PrepareArrow() {
    ShootTrajectory* aim = shootTrajectory_.Get();
    if (!aim || !shootService_ || !shootService_->TurnActive) return;
    const ProjectilePath path(aim->Angle, aim->Power, aim->ShootPosition(), 0.0f);
    std::vector<IBarrageShooter*> shooters;
    const std::vector<Unit*> active = ActiveUnits();
    AppendArchers(active, shooters);
    AppendShadowShooters(active, shooters);
    shootService_->PrepareArrow(path, shooters);
}

// The service switches first, so the preparation that follows works with the changed arrows.
void PlayerBowfolkService::ChangeArrows() {
    if (shootService_) shootService_->ChangeArrows();
    PrepareArrow();
}

// The unit leaves the list before either event, so listeners no longer find it. A null argument
// only clears out empty refs and leaves the health alone.
void PlayerBowfolkService::OnUnitDead(Unit* unit) {
    std::erase_if(bowfolk_, [unit](const Engine::Ref<Unit>& ref) { return !ref || ref.Get() == unit; });
    if (unit) currentHealth_ -= unit->Health();
    onBowfolkStateChanged_.Invoke();
    if (bowfolk_.empty()) onAllBowfolkDie_.Invoke();
}

void PlayerBowfolkService::SetupForTurn(bool isOurTurn) {
    for (Unit* unit : Bowfolk()) {
        unit->EnableCollider(!isOurTurn);
        unit->SetupForTurn(isOurTurn);
    }
}

void PlayerBowfolkService::SetActiveBowfolk(bool isActive) {
    for (Unit* unit : Bowfolk()) unit->gameObject().SetActive(isActive);
}

// The level is applied but not stored; UpdateBowfolkPower later returns to the saved one.
void PlayerBowfolkService::SetGear(int level) {
    for (Unit* unit : Bowfolk()) unit->ScaleByLevel(level);
    UpdateStats();
    onBowfolkStateChanged_.Invoke();
}

void PlayerBowfolkService::UpdateBowfolkPower() {
    for (Unit* unit : Bowfolk()) {
        if (boosts_) boosts_->SetupUnitBoost(*unit);
        unit->ScaleByLevel(GearLevel());
    }
    UpdateStats();
    onBowfolkStateChanged_.Invoke();
}

// Renews the boosts alone: no scaling, no recount and no event, unlike UpdateBowfolkPower.
void PlayerBowfolkService::SetupBowfolkBoost() {
    if (!boosts_) return;
    for (Unit* unit : Bowfolk()) boosts_->SetupUnitBoost(*unit);
}

// Sets the percentage instead of adding to it: 20 followed by 30 leaves 30. The health totals are
// not recounted.
void PlayerBowfolkService::SetDamageBoost(int boostPercent) {
    for (Unit* unit : Bowfolk()) {
        unit->DamageBoostPercent = boostPercent;
        unit->ScaleByLevel(GearLevel());
    }
}

void PlayerBowfolkService::FreezeTick() {
    for (Unit* unit : Bowfolk()) unit->FreezeTick();
}

Engine::Vector3 PlayerBowfolkService::GetCenterOfLivingUnits() const {
    const std::vector<Unit*> units = Bowfolk();
    if (units.empty()) return Engine::Vector3::zero();
    Engine::Vector3 sum;
    for (Unit* unit : units) sum += unit->transform().position();
    return sum / static_cast<float>(units.size());
}

// Sums the units that exist and sets both values to the result: healths of 100 and 60 give 160 of
// 160, whatever the running value was.
void PlayerBowfolkService::UpdateStats() {
    maxHealth_ = 0.0f;
    for (Unit* unit : Bowfolk()) maxHealth_ += unit->Health();
    currentHealth_ = maxHealth_;
}

void PlayerBowfolkService::AppendArchers(const std::vector<Unit*>& units,
                                         std::vector<IBarrageShooter*>& shooters) {
    for (Unit* unit : units)
        if (auto* archer = dynamic_cast<Archer*>(unit)) shooters.push_back(archer);
}

// Adds one more shooter for each archer with doubled arrows and a shadow: three archers, one of
// them doubled, make four. The pointers don't own the shadows, so the list must not outlive them.
void PlayerBowfolkService::AppendShadowShooters(const std::vector<Unit*>& units,
                                                std::vector<IBarrageShooter*>& shooters) {
    for (Unit* unit : units)
        if (auto* archer = dynamic_cast<Archer*>(unit);
            archer && archer->ArrowsDoubled() && archer->ShadowShooter())
            shooters.push_back(archer->ShadowShooter().get());
}

}  // namespace Bowfolk
