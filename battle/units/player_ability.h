#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/ability_type.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

class IAbilityArchers;
class IAbilitySide;
class IBattleLevel;

// What an ability acts on when applied: the player's side of the running battle. Any may be
// null (a test, or a battle going away); each ability then does what it still can.
struct AbilityContext {
    IAbilityArchers* bowfolk = nullptr;
    // The heroes' service puts fresh projectiles into the heroes' hands (none until heroes exist).
    std::function<void()> prepareHeroProjectiles;
    IAbilitySide* player = nullptr;
    IBattleLevel* level = nullptr;
    // The object factory that makes what an ability spawns (its meteors).
    Engine::DiContainer* factory = nullptr;
    // The world the battle runs in (sounds, tweens, templates); taken from the player when unset.
    Engine::World* world = nullptr;

    Engine::World* World() const;
};

// One of the player's battle abilities, a data asset shared by every battle of the run: its
// name, icon, reward picture and kind, and the event its use raises. The five effects build on
// Apply; whatever they keep between uses holds weak handles and is cleared by Remove.
class PlayerAbility {
public:
    PlayerAbility() = default;
    PlayerAbility(std::string abilityName, Thornvale::Bowfolk::AbilityType type)
        : abilityName_(std::move(abilityName)), type_(type) {}
    virtual ~PlayerAbility() = default;
    PlayerAbility(const PlayerAbility&) = delete;
    PlayerAbility& operator=(const PlayerAbility&) = delete;

    const std::string& AbilityName() const { return abilityName_; }
    // The sprite of its button.
    const std::string& Icon() const { return icon_; }
    // The object template shown when the ability is granted as a reward.
    const std::string& RewardImage() const { return rewardImage_; }
    Thornvale::Bowfolk::AbilityType Type() const { return type_; }

    // The base only raises OnApply.
    virtual void Apply(const AbilityContext& context);
    // The player starts to aim: the ability forgets whom it has served.
    virtual void Remove() {}
    // How many of the player's archers a use would still serve; -1 for abilities that serve
    // no archers (never greyed for that reason).
    virtual int GetCountAvailableUnits(const IAbilityArchers* /*bowfolk*/) const { return -1; }

    Engine::Event<>& OnApply() { return onApply_; }

    virtual void Visit(Engine::FieldVisitor& v);

protected:
    void RaiseOnApply() { onApply_.Invoke(); }

private:
    std::string abilityName_;
    std::string icon_;
    std::string rewardImage_;
    Thornvale::Bowfolk::AbilityType type_ = Thornvale::Bowfolk::AbilityType::None;
    Engine::Event<> onApply_;
};

// An ability kind without effect: applying it changes nothing and raises nothing, so it never
// counts towards the per-turn limit.
class CatapultAbility final : public PlayerAbility {
public:
    using PlayerAbility::PlayerAbility;

    void Apply(const AbilityContext& /*context*/) override {}

    Engine::Event<>& OnAbilityUsed() { return onAbilityUsed_; }
    const std::string& heroTemplate() const { return heroTemplate_; }
    bool usable() const { return usable_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Event<> onAbilityUsed_;
    std::string heroTemplate_;
    bool usable_ = false;
};

// The concrete ability kinds an asset's "$type" may name.
std::span<const Engine::PolymorphicType<PlayerAbility>> FieldPolymorphicTypes(PlayerAbility*);

// The abilities the player can use, in order: the settings asset "Settings/PlayerAbilityCollection"
// lists the ability assets by name ({"Abilities": ["Abilities/Bombs", ...]}).
class PlayerAbilityCollection {
public:
    static constexpr std::string_view kAssetName = "Settings/PlayerAbilityCollection";

    std::vector<std::shared_ptr<PlayerAbility>> Abilities;

    // The first ability of the kind, or null.
    std::shared_ptr<PlayerAbility> GetAbilityBy(Thornvale::Bowfolk::AbilityType type) const;

    // The run's one collection of the world, read once from its asset: every ability asset it
    // names is read over its kind's defaults. A missing collection is one error and an empty
    // list; an ability that cannot be read is one error and left out.
    static std::shared_ptr<PlayerAbilityCollection> Shared(Engine::World& world);
    // A collection read from an asset (the shared one reads kAssetName).
    static std::shared_ptr<PlayerAbilityCollection> Load(Engine::World& world, std::string_view name);
    // One ability asset, or null after one error line.
    static std::shared_ptr<PlayerAbility> LoadAbility(Engine::World& world, std::string_view name);
};

}  // namespace Bowfolk
