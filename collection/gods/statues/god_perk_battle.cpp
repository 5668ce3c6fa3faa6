/*
 * Carries out the perk steps on the battle's services and skips what a missing service would do.
 * It remembers the god units of the last replacement, in spawn order; spawn effects, clearing and
 * the next replacement work on that list, and the god units' service is given the same units. The
 * player, spawner and castle are held as references that are resolved at each use and may come
 * back null.
 */
#include "collection/gods/statues/god_perk_battle.h"

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/unit.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"

namespace Bowfolk {

void GodPerkBattle::Inject(Engine::Injector& injector) {
    Services services;
    services.boosts = injector.TryGet<UnitsBoostService>();
    if (auto player = injector.TryGet<PlayerController>()) services.player = player.get();
    services.heroes = injector.TryGet<PlayerHeroesService>();
    services.army = injector.TryGet<PlayerArmyService>();
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) services.spawner = spawner.get();
    services.godUnits = injector.TryGet<GodUnitsService>();
    // The services' castle is left null here, so with injection the castle comes from the player
    // controller alone.
    Use(services);
}

void GodPerkBattle::Use(const Services& services) {
    boosts_ = services.boosts;
    player_ = services.player;
    heroes_ = services.heroes;
    army_ = services.army;
    spawner_ = services.spawner;
    godUnits_ = services.godUnits;
    castle_ = services.castle;
}

Castle* GodPerkBattle::PlayerCastle() const {
    PlayerController* player = player_.Get();
    // A player controller decides even when it has no castle; the directly given castle counts
    // only without a controller.
    return player ? player->PlayerCastle() : castle_.Get();
}

UnitBoostInfo& GodPerkBattle::DefaultBoost() {
    // Callers change the boost in place. Indexing adds an empty entry for the default type when
    // there is none, and the spare keeps earlier changes, so differences still add up without the
    // service.
    return boosts_ ? boosts_->UnitsBoostInfo[UnitType::Default] : spareBoost_;
}

std::vector<BattleGroupSpawnInfo>& GodPerkBattle::ArmyInfo() {
    return army_ ? army_->ArmyInfo : spareArmyInfo_;
}

void GodPerkBattle::DestroyArmy() {
    if (army_) army_->DestroyArmy();
}

void GodPerkBattle::CreateArmy() {
    if (army_) army_->CreateArmy();
}

bool GodPerkBattle::HasGodModule() const {
    Castle* castle = PlayerCastle();
    return castle && castle->GodModule();
}

void GodPerkBattle::EnableGodModule() {
    if (Castle* castle = PlayerCastle()) castle->EnableGodModule();
}

size_t GodPerkBattle::ReplaceGodUnits(const std::vector<const UnitArchetype*>& archetypes) {
    const std::vector<Engine::Ref<Unit>> previous = std::move(units_);
    // A moved-from vector has no guaranteed content, so it is emptied before the new units go in.
    units_.clear();
    Castle* castle = PlayerCastle();
    CastleUnitSpawner* spawner = spawner_.Get();
    std::vector<Unit*> made;
    if (castle && spawner) made = spawner->SpawnUnitsInModule(castle->GodModule(), archetypes, 0);
    for (Unit* unit : made) {
        // God units are shot at through the castle, never hit one by one.
        unit->EnableCollider(false);
        units_.emplace_back(unit);
    }
    // The service gets the new list before the previous units are destroyed below. Without a
    // castle or spawner that list is empty, so the old units still go and the result is 0.
    if (godUnits_) godUnits_->SetUnits(made);
    if (spawner) {
        spawner->DestroyUnits(previous);
    } else {
        for (const Engine::Ref<Unit>& unit : previous)
            if (Unit* u = unit.Get()) Engine::Destroy(&u->gameObject());
    }
    return made.size();
}

void GodPerkBattle::PlayGodUnitSpawn(size_t index) {
    // The index counts the places of the last replacement. A unit that is gone keeps its place, so
    // later indexes do not shift; for it, or past the end, nothing plays.
    if (index < units_.size())
        if (Unit* unit = units_[index].Get()) unit->PlaySpawnAnimation();
}

void GodPerkBattle::ClearGodUnits() {
    if (godUnits_) godUnits_->ClearUnits();
    for (const Engine::Ref<Unit>& unit : units_)
        if (Unit* u = unit.Get()) Engine::Destroy(&u->gameObject());
    units_.clear();
}

void GodPerkBattle::RefreshPlayerUnits() {
    PlayerController* player = player_.Get();
    if (player) player->UpdateUnitsPower();
    if (heroes_) heroes_->RefreshGodPerks();
    // Runs last, so the totals are worked out after the units and heroes have been refreshed.
    if (player) player->UpdateStats();
}

std::vector<Unit*> GodPerkBattle::GodUnits() const {
    // Units that are gone are left out, so positions here can differ from the indexes
    // PlayGodUnitSpawn takes.
    std::vector<Unit*> units;
    for (const Engine::Ref<Unit>& unit : units_)
        if (Unit* u = unit.Get()) units.push_back(u);
    return units;
}

}  // namespace Bowfolk
