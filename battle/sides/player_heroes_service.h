#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/sides/dynamic_slot_point.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

class Castle;
class DynamicConstruction;
class PlayerGameplayData;
class UnitsBoostService;
namespace Settings {
struct HeroArchetype;
}

// The heroes on the construction points in front of the player's castle: lays the points out,
// builds a hero on the first free one, removes heroes, keeps their health totals and count for
// the player's side, and tells it when a hero is built, when their state changes and when the
// last one has died. Any DynamicConstruction is a hero here.
class PlayerHeroesService {
public:
    PlayerHeroesService() = default;
    // The heroes' handlers go with the service, so a hero outliving it calls nothing.
    virtual ~PlayerHeroesService() = default;
    PlayerHeroesService(const PlayerHeroesService&) = delete;
    PlayerHeroesService& operator=(const PlayerHeroesService&) = delete;

    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null (heroes made without injection, the default point
    // layout, no boosts). `world` makes heroes when there is no container.
    void Use(Engine::World* world, Engine::DiContainer* instantiator,
             std::shared_ptr<PlayerGameplayData> gameplayData, std::shared_ptr<UnitsBoostService> boosts);

    // The player's castle (the points' origin) and the node the heroes go under.
    void Setup(Castle* castle, Engine::Transform* unitsParent);
    // Lays out DynamicConstructionPointsCount points at castle + right x (a + offset x) + forward x
    // offset z, with a = ceil(i / 2) x spacing, negated for odd i; point i keeps the hero it held.
    void GenerateDynamicBuildingsPoints();
    // Builds a hero of the template asset on the first free point, facing +x under the units
    // parent; null, with a log line, when every point is taken or the template cannot be made.
    virtual DynamicConstruction* BuildDynamicConstruction(const std::string& heroTemplate,
                                                          bool needPlayParticle);
    // Removes the hero on point `index` (nothing for a free point or a bad index).
    void RemoveHero(int index);
    // The same, and the hero's saved equip index becomes -1.
    void RemoveHeroFromSaves(int index);
    // The hero of this kind standing on a point leaves it and the save (nothing when none stands).
    void RemoveHero(const Settings::HeroArchetype& hero);
    // A hero of this kind on a point levels up (and its totals are counted again); one that is not
    // on the castle only gains a saved level.
    void UpgradeHero(const Settings::HeroArchetype& hero);
    // The first point whose hero is of this kind; -1 when none is.
    int IndexOf(const Settings::HeroArchetype& hero) const;
    // Outside a container: the heroes' save (levels and equip indices); may be null.
    void UseHeroesSave(std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave) {
        heroesSave_ = std::move(heroesSave);
    }
    // God boosts anew on every hero, then a recount.
    void RefreshGodPerks();
    // Every hero that shoots puts a fresh projectile in its hand.
    void PrepareProjectiles();
    void SetupForTurn(bool isOurTurn);
    // The mean position of the heroes; zero without any.
    Engine::Vector3 GetCenterOfLivingUnits() const;
    // Empties both lists and zeroes the totals.
    void Cleanup();

    // The heroes in build order (those still existing).
    std::vector<DynamicConstruction*> Heroes() const;
    int HeroesCount() const { return static_cast<int>(heroes_.size()); }
    const std::vector<DynamicSlotPoint>& DynamicConstructionPoints() const { return points_; }
    float GetSumHealth() const;
    float Power() const;
    bool HasPointsForConstruction() const { return heroes_.size() < points_.size(); }

    float MaxHealth = 0.0f;
    float CurrentHealth = 0.0f;
    int TotalUnitCount = 0;
    Engine::Event<DynamicConstruction*> OnDynamicConstructionAdded;
    Engine::Event<> OnHeroesStateChanged;
    Engine::Event<> OnAllHeroesDead;

private:
    void Recount();
    void OnHeroDead(DynamicConstruction* hero);
    void Forget(DynamicConstruction* hero);
    void RemoveAt(int index, bool fromSaves);

    Engine::World* world_ = nullptr;
    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<PlayerGameplayData> gameplayData_;
    std::shared_ptr<UnitsBoostService> boosts_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    Engine::Ref<Castle> castle_;
    Engine::Ref<Engine::Transform> unitsParent_;
    std::vector<Engine::Ref<DynamicConstruction>> heroes_;
    std::vector<DynamicSlotPoint> points_;
    // One pair of handlers per hero in the list, in the same order.
    std::vector<Engine::ConnectionSet> connections_;
};

}  // namespace Bowfolk
