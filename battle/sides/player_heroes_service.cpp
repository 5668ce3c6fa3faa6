/*
 * Keeps a row of construction points and a list of heroes in step: a point says where a hero
 * stands, while the list says who counts for health, power and turns. Building fills a free point,
 * lists the hero and subscribes to its death and damage events; a removal clears both point and
 * list, a death the list alone. Setup comes before GenerateDynamicBuildingsPoints, because the
 * castle's position is read when the points are laid out, and without points every build is
 * refused. The health totals are summed anew after a build, removal, upgrade or perk refresh, and
 * lowered by subtraction in between.
 */
#include "battle/sides/player_heroes_service.h"

#include <algorithm>
#include <cmath>

#include "battle/scene/castle.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/dynamic_construction.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/i_hero_construction.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

void PlayerHeroesService::Inject(Engine::Injector& injector) {
    Use(injector.container().world(), &injector.container(), injector.TryGet<PlayerGameplayData>(),
        injector.TryGet<UnitsBoostService>());
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
}

// The world and the container are held as bare pointers and not owned, so both must outlive every
// build made through this service.
void PlayerHeroesService::Use(Engine::World* world, Engine::DiContainer* instantiator,
                              std::shared_ptr<PlayerGameplayData> gameplayData,
                              std::shared_ptr<UnitsBoostService> boosts) {
    world_ = world;
    instantiator_ = instantiator;
    gameplayData_ = std::move(gameplayData);
    boosts_ = std::move(boosts);
}

void PlayerHeroesService::Setup(Castle* castle, Engine::Transform* unitsParent) {
    castle_ = castle;
    unitsParent_ = unitsParent;
}

void PlayerHeroesService::GenerateDynamicBuildingsPoints() {
    static const PlayerGameplayData kDefaults;
    const PlayerGameplayData& data = gameplayData_ ? *gameplayData_ : kDefaults;
    // The old points are set aside so that a second call can give each hero back to the point of
    // the same index. Only the reference is carried over; a hero already standing is not moved.
    const std::vector<DynamicSlotPoint> previous = std::move(points_);
    points_.clear();
    const Castle* castle = castle_.Get();
    const Engine::Vector3 origin = castle ? castle->transform().position() : Engine::Vector3::zero();
    for (int i = 0; i < data.DynamicConstructionPointsCount; ++i) {
        // Dividing by 2.0f keeps the fraction, without which point 1 would land on point 0. With
        // spacing 7 and offset x 3.5, i = 0 gives a = 0 and x = 3.5 from the castle; i = 1 gives
        // ceil(0.5) x 7 = 7, negated to -7, so x = -3.5; i = 2 gives a = 7 and x = 10.5.
        float a = std::ceil(static_cast<float>(i) / 2.0f) * data.DynamicConstructionPointsOffset;
        if (i % 2 == 1) a = -a;
        DynamicSlotPoint point;
        point.Position = origin + Engine::Vector3::right() * (a + data.DynamicConstructionOffsetX) +
                         Engine::Vector3::forward() * data.DynamicConstructionOffsetZ;
        if (static_cast<size_t>(i) < previous.size()) point.Construction = previous[i].Construction;
        points_.push_back(point);
    }
}

DynamicConstruction* PlayerHeroesService::BuildDynamicConstruction(const std::string& heroTemplate,
                                                                   bool needPlayParticle) {
    // This compares the list with the points, so it does not notice a dead hero that still holds
    // one. With two points, one living and one dead hero, 1 < 2 passes and the search below
    // decides.
    if (!HasPointsForConstruction()) {
        Engine::Log::Warning(
            "[PlayerHeroesService] Cannot build more constructions, all points are occupied");
        return nullptr;
    }
    const auto free = std::find_if(points_.begin(), points_.end(),
                                   [](const DynamicSlotPoint& p) { return p.Construction.Get() == nullptr; });
    if (free == points_.end()) {
        // A dead hero still holds its point until its object goes.
        Engine::Log::Warning(
            "[PlayerHeroesService] Every construction point is still held; no hero is built");
        return nullptr;
    }
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation(Engine::Vector3::right());
    Engine::GameObject* root =
        Engine::InstantiateTemplate(world_, instantiator_, heroTemplate, unitsParent_.Get(),
                                    Engine::TemplatePose{free->Position, facing});
    DynamicConstruction* hero = root ? root->GetComponent<DynamicConstruction>() : nullptr;
    if (!hero) {
        Engine::Log::Error("[PlayerHeroesService] '{}' gives no hero; nothing is built", heroTemplate);
        // The template was made but carries no hero component, so its root is destroyed rather
        // than left in the scene.
        if (root) Engine::Destroy(root);
        return nullptr;
    }
    // Init, the boost and the perks all come before Recount below, so the totals read the health
    // they leave behind.
    hero->Init();
    if (boosts_) boosts_->SetupUnitBoost(*hero);
    auto* kind = dynamic_cast<IHeroConstruction*>(hero);
    if (kind) kind->RefreshGodPerks(false);
    heroes_.emplace_back(hero);
    free->Construction = hero;
    hero->SetupForTurn(true);
    // The set is stored at the same index as the hero just added to heroes_. Forget relies on that
    // match, so nothing may return between the two additions.
    Engine::ConnectionSet handlers;
    handlers += hero->OnDead().Subscribe([this, hero] { OnHeroDead(hero); });
    handlers += hero->OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
        // The damage comes off the stored total as soon as it is reported, without asking the hero
        // for its health. The next Recount replaces the result with the heroes' own values.
        CurrentHealth -= reserved.damage;
        OnHeroesStateChanged.Invoke();
    });
    connections_.push_back(std::move(handlers));
    if (auto* shooter = dynamic_cast<IBarrageShooter*>(hero)) shooter->PrepareProjectile();
    if (kind && needPlayParticle) kind->PlayPoofParticle();
    Recount();
    ++TotalUnitCount;
    // Both events come last, so listeners read a list, totals and count that already include the
    // new hero.
    OnDynamicConstructionAdded.Invoke(hero);
    OnHeroesStateChanged.Invoke();
    return hero;
}

// Erases the same index from both vectors to keep them aligned, which also ends the hero's
// subscriptions. The hero's point is left as it is, and an unlisted hero changes nothing.
void PlayerHeroesService::Forget(DynamicConstruction* hero) {
    for (size_t i = 0; i < heroes_.size(); ++i)
        if (heroes_[i].Get() == hero) {
            heroes_.erase(heroes_.begin() + static_cast<std::ptrdiff_t>(i));
            connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void PlayerHeroesService::RemoveHero(int index) {
    RemoveAt(index, false);
}

void PlayerHeroesService::RemoveHeroFromSaves(int index) {
    RemoveAt(index, true);
}

void PlayerHeroesService::RemoveAt(int index, bool fromSaves) {
    // The -1 that IndexOf gives for a kind on no point ends here, so removing an absent hero does
    // nothing.
    if (index < 0 || static_cast<size_t>(index) >= points_.size()) return;
    DynamicConstruction* hero = points_[index].Construction.Get();
    if (!hero) return;
    // Read before the hero goes: its object may not outlive Remove.
    auto* kind = dynamic_cast<IHeroConstruction*>(hero);
    const std::string saveKey = kind ? kind->heroArchetype().SaveName() : std::string();
    // Forgetting the hero before Remove ends its subscriptions first, so a death event raised
    // during Remove cannot reach OnHeroDead and announce that all heroes are dead.
    Forget(hero);
    points_[index].Construction = nullptr;
    hero->Remove();
    // A removal lowers this count, whereas a death in OnHeroDead leaves it unchanged.
    --TotalUnitCount;
    if (fromSaves) {
        // The key is empty when the hero is no IHeroConstruction. In that case, or without a save,
        // the hero has still left the castle and only the record stays untouched.
        if (saveKey.empty() || !heroesSave_)
            Engine::Log::Warning("[PlayerHeroesService] The hero of point {} has no saved record to unequip",
                                 index);
        else if (auto info = heroesSave_->Of(saveKey))
            info->SetEquipIndex(-1);
    }
    Recount();
    OnHeroesStateChanged.Invoke();
}

// Kinds are compared by save name, so two archetype objects with the same name match. Empty points
// and heroes of another type give a null cast and are skipped; a dead hero still holding its point
// can be found.
int PlayerHeroesService::IndexOf(const Settings::HeroArchetype& hero) const {
    const std::string key = hero.SaveName();
    for (size_t i = 0; i < points_.size(); ++i) {
        auto* kind = dynamic_cast<IHeroConstruction*>(points_[i].Construction.Get());
        if (kind && kind->heroArchetype().SaveName() == key) return static_cast<int>(i);
    }
    return -1;
}

void PlayerHeroesService::RemoveHero(const Settings::HeroArchetype& hero) {
    RemoveHeroFromSaves(IndexOf(hero));
}

void PlayerHeroesService::UpgradeHero(const Settings::HeroArchetype& hero) {
    const int index = IndexOf(hero);
    if (index >= 0) {
        if (auto* kind =
                dynamic_cast<IHeroConstruction*>(points_[static_cast<size_t>(index)].Construction.Get()))
            kind->Upgrade();
        Recount();
        OnHeroesStateChanged.Invoke();
        return;
    }
    // Owned but not on the castle: only the record levels up.
    if (!heroesSave_) {
        Engine::Log::Warning("[PlayerHeroesService] No heroes' save: '{}' cannot level up",
                             hero.StoredSaveName());
        return;
    }
    // A saved level of 3 becomes 4, and a hero without a record is passed over. No event is
    // raised, since nothing on the castle has changed.
    if (auto info = heroesSave_->Of(hero.SaveName())) info->SetLevel(info->Level() + 1);
}

void PlayerHeroesService::OnHeroDead(DynamicConstruction* hero) {
    const bool listed =
        std::any_of(heroes_.begin(), heroes_.end(),
                    [hero](const Engine::Ref<DynamicConstruction>& h) { return h.Get() == hero; });
    // A second call for the same hero ends here, so its health is not subtracted twice.
    if (!listed) return;
    // Its point keeps the hero until the hero's object goes.
    Forget(hero);
    CurrentHealth -= hero->Health();
    OnHeroesStateChanged.Invoke();
    // Raised only by a death: RemoveAt and Cleanup can also empty the list, but do not raise it.
    if (heroes_.empty()) OnAllHeroesDead.Invoke();
}

void PlayerHeroesService::RefreshGodPerks() {
    // Heroes() returns a separate vector, so a call that changes heroes_ does not disturb the
    // loop.
    for (DynamicConstruction* hero : Heroes()) {
        if (boosts_) boosts_->SetupUnitBoost(*hero);
        if (auto* kind = dynamic_cast<IHeroConstruction*>(hero)) kind->RefreshGodPerks(true);
    }
    Recount();
    OnHeroesStateChanged.Invoke();
}

void PlayerHeroesService::PrepareProjectiles() {
    for (DynamicConstruction* hero : Heroes())
        if (auto* shooter = dynamic_cast<IBarrageShooter*>(hero)) shooter->PrepareProjectile();
}

void PlayerHeroesService::SetupForTurn(bool isOurTurn) {
    for (DynamicConstruction* hero : Heroes()) hero->SetupForTurn(isOurTurn);
}

Engine::Vector3 PlayerHeroesService::GetCenterOfLivingUnits() const {
    const std::vector<DynamicConstruction*> heroes = Heroes();
    // Returning early avoids a division by zero. Two heroes at x = -3.5 and x = 3.5 give a centre
    // at x = 0.
    if (heroes.empty()) return Engine::Vector3::zero();
    Engine::Vector3 sum;
    for (DynamicConstruction* hero : heroes) sum += hero->transform().position();
    return sum / static_cast<float>(heroes.size());
}

// Clears the bookkeeping only: no hero object is removed here and no event is raised. The points
// must be laid out again before the next build.
void PlayerHeroesService::Cleanup() {
    heroes_.clear();
    connections_.clear();
    points_.clear();
    MaxHealth = 0.0f;
    CurrentHealth = 0.0f;
    TotalUnitCount = 0;
}

// Entries whose object is gone are skipped but stay in heroes_, so HeroesCount, which reads the
// raw list, can be larger than this result.
std::vector<DynamicConstruction*> PlayerHeroesService::Heroes() const {
    std::vector<DynamicConstruction*> heroes;
    for (const auto& ref : heroes_)
        if (DynamicConstruction* hero = ref.Get()) heroes.push_back(hero);
    return heroes;
}

// Asks the heroes on each call, whereas CurrentHealth is a stored total that reserved damage
// lowers.
float PlayerHeroesService::GetSumHealth() const {
    float sum = 0.0f;
    for (DynamicConstruction* hero : Heroes()) sum += hero->Health();
    return sum;
}

float PlayerHeroesService::Power() const {
    float power = 0.0f;
    for (DynamicConstruction* hero : Heroes()) power += hero->GetPower();
    return power;
}

// Discards whatever the handlers subtracted since the last count. It raises no event itself, so
// its callers invoke OnHeroesStateChanged afterwards.
void PlayerHeroesService::Recount() {
    MaxHealth = 0.0f;
    CurrentHealth = 0.0f;
    for (DynamicConstruction* hero : Heroes()) {
        MaxHealth += hero->MaxHealth();
        CurrentHealth += hero->Health();
    }
}

}  // namespace Bowfolk
