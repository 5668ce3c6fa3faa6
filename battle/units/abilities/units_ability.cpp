/*
 * Picks random unserved archers, changes their arrows and remembers them, so repeated uses reach
 * others until Remove empties the list. The three Apply methods share one path: raise the use,
 * play the sound, take from Candidates up to unitsCount, mark the served, then refresh the
 * projectiles. The refresh comes last so that it sees the new arrows. Bombs and pigs need an arrow
 * template and give up without one; doubling needs none. The served list belongs to one ability
 * object, so bombs do not rule out an archer for pigs.
 */
#include "battle/units/abilities/units_ability.h"

#include <algorithm>

#include "battle/units/archer.h"
#include "battle/units/i_ability_side.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/services/sound_manager.h"
#include "framework/tools/list_utils.h"

namespace Bowfolk {

// Uses the same test as Candidates, so the count matches what a use could pick from.
int UnitsAbility::GetCountAvailableUnits(const IAbilityArchers* bowfolk) const {
    if (!bowfolk) return 0;
    int count = 0;
    for (Unit* unit : bowfolk->ActiveUnits())
        if (unit && !Served(unit)) ++count;
    return count;
}

std::vector<Unit*> UnitsAbility::AppliedUnits() const {
    std::vector<Unit*> units;
    for (const auto& unit : appliedUnits_)
        if (Unit* alive = unit.Get()) units.push_back(alive);
    return units;
}

void UnitsAbility::Visit(Engine::FieldVisitor& v) {
    PlayerAbility::Visit(v);
    v.Field("unitsCount", unitsCount_);
}

// A handle to a dead unit resolves to null, so a null argument would match it and count as served;
// both callers test for null first.
bool UnitsAbility::Served(const Unit* unit) const {
    return std::any_of(appliedUnits_.begin(), appliedUnits_.end(),
                       [unit](const Engine::Ref<Unit>& served) { return served.Get() == unit; });
}

void UnitsAbility::MarkServed(Unit* unit) {
    appliedUnits_.emplace_back(unit);
}

std::vector<Unit*> UnitsAbility::Candidates(const AbilityContext& context) const {
    std::vector<Unit*> candidates;
    if (!context.bowfolk) return candidates;
    for (Unit* unit : context.bowfolk->ActiveUnits())
        if (unit && !Served(unit)) candidates.push_back(unit);
    // Callers take from the front, so the shuffle is what makes the pick random; without a world
    // the ActiveUnits order stands.
    if (Engine::World* world = context.World()) ListUtils::Shuffle(candidates, world->random());
    return candidates;
}

void UnitsAbility::PlaySound(const AbilityContext& context, const std::string& sound) {
    Engine::World* world = context.World();
    if (!world || sound.empty()) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(*world))
        manager->PlaySound(LoadSettingsSound(*world, sound), Engine::Vector3::zero());
}

void UnitsAbility::RefreshProjectiles(const AbilityContext& context) {
    if (context.bowfolk) context.bowfolk->ChangeArrows();
    if (context.prepareHeroProjectiles) context.prepareHeroProjectiles();
}

namespace {

// Loads up to `count` of the candidates with the special arrow; returns those loaded.
std::vector<Unit*> LoadSpecialArrows(const std::vector<Unit*>& candidates, int count, Projectile* arrow) {
    std::vector<Unit*> loaded;
    for (Unit* unit : candidates) {
        // Comparing as int lets a zero or negative count stop at once; as size_t, -1 would become
        // huge and let everyone through.
        if (static_cast<int>(loaded.size()) >= count) break;
        if (auto* archer = dynamic_cast<Archer*>(unit)) archer->SetSpecialArrow(arrow);
        loaded.push_back(unit);
    }
    return loaded;
}

// Logs an error when there is a world but no template; outside a world it returns null silently.
Projectile* ArrowTemplate(const AbilityContext& context, const std::string& name, const char* tag) {
    Engine::World* world = context.World();
    if (!world) return nullptr;
    Projectile* arrow =
        name.empty() ? nullptr : world->GetOrCreateSystem<ProjectileTemplates>().Template(name);
    if (!arrow)
        Engine::Log::Error("[{}] has no arrow template ('{}'); the archers keep their arrows", tag, name);
    return arrow;
}

}  // namespace

void BombsAbility::Apply(const AbilityContext& context) {
    RaiseOnApply();
    PlaySound(context, getBombSFX_);
    Projectile* arrow = ArrowTemplate(context, bombArrow_, "BombsAbility");
    // Leaves before anyone is marked, so the archers stay available to a later use.
    if (!arrow) return;
    // With a count of 3 and five archers, the first use serves three and the next, without a
    // Remove between, the other two.
    for (Unit* unit : LoadSpecialArrows(Candidates(context), unitsCount(), arrow)) MarkServed(unit);
    RefreshProjectiles(context);
}

void BombsAbility::Visit(Engine::FieldVisitor& v) {
    UnitsAbility::Visit(v);
    v.Field("bombArrow", bombArrow_);
    v.Field("GetBombSFX", getBombSFX_);
}

void PigAbility::Apply(const AbilityContext& context) {
    RaiseOnApply();
    PlaySound(context, getPigSFX_);
    Projectile* arrow = ArrowTemplate(context, pigArrow_, "PigAbility");
    if (!arrow) return;
    for (Unit* unit : LoadSpecialArrows(Candidates(context), unitsCount(), arrow)) MarkServed(unit);
    RefreshProjectiles(context);
}

void PigAbility::Visit(Engine::FieldVisitor& v) {
    UnitsAbility::Visit(v);
    v.Field("pigArrow", pigArrow_);
    v.Field("GetPigSFX", getPigSFX_);
}

void DoublingArrowsAbility::Apply(const AbilityContext& context) {
    RaiseOnApply();
    PlaySound(context, applySFX_);
    const std::vector<Unit*> candidates = Candidates(context);
    // A negative count is raised to 0 before the cast, which would otherwise make it huge and
    // admit every candidate. Two candidates and a count of 3 give 2.
    const size_t count = std::min(candidates.size(), static_cast<size_t>(std::max(0, unitsCount())));
    for (size_t i = 0; i < count; ++i) {
        auto* archer = dynamic_cast<Archer*>(candidates[i]);
        if (!archer) continue;
        archer->EnableDoubleArrows();
        MarkServed(archer);
    }
    // The shadow shooters join the volley's shooters before the hands are refilled.
    if (context.player) context.player->CollectShooters();
    RefreshProjectiles(context);
}

void DoublingArrowsAbility::Visit(Engine::FieldVisitor& v) {
    UnitsAbility::Visit(v);
    v.Field("applySFX", applySFX_);
}

}  // namespace Bowfolk
