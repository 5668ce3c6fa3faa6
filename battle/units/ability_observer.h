#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/units/player_ability.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Abilities {
class AbilitiesSettingsConfig;
}

namespace Bowfolk {

// The player's side as the ability limit sees it: when a turn of the player begins.
class IPlayerTurnEvents {
public:
    virtual ~IPlayerTurnEvents() = default;
    virtual Engine::Event<>& OnTurnBegin() = 0;
};

// The battle screen's ability buttons as the ability limit sees them.
class IAbilityButtonsLock {
public:
    virtual ~IAbilityButtonsLock() = default;
    // Locks every ability button of the open battle screen; false when none is open.
    virtual bool TryDisableAbilities() = 0;
};

// What the abilities act on in a battle scene: the player's services and side and the level, as
// the scene's composition gathers them (the observer reads no side or level itself). The observer
// adds its world and factory.
struct AbilityBattle {
    std::function<AbilityContext()> context;
};

// Keeps the player within the configured number of abilities per turn: counts every use of
// an ability of the collection and, once the count reaches the limit, locks the battle
// screen's ability buttons until the player's next turn. In a container it takes the turns, the
// buttons and the battle from the bindings (BindAbilityObserver: the scene's PlayerController and
// the open UIGameScreen's ability panel); while it is set up it is also the world's door from the
// battle screen to the battle (Active, Context).
class AbilityObserver final : public Engine::IInitializable,
                              public Engine::IDisposable,
                              public std::enable_shared_from_this<AbilityObserver> {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null.
    void Use(std::shared_ptr<PlayerAbilityCollection> collection,
             std::shared_ptr<const ::Abilities::AbilitiesSettingsConfig> config,
             std::shared_ptr<IAbilityButtonsLock> buttons, std::shared_ptr<IPlayerTurnEvents> turns);

    void Initialize() override;
    void Dispose() override;

    int countInTurn() const { return count_; }
    int MaxAbilitiesCountInTurn() const;
    const std::shared_ptr<PlayerAbilityCollection>& collection() const { return collection_; }

    // What the abilities act on in this battle scene (what the container gave; any may be null).
    AbilityContext Context() const;
    // Outside a container: what Context hands the abilities.
    void UseBattle(Engine::World* world, AbilityBattle battle, Engine::DiContainer* factory);
    // The observer of the world's running battle scene (set up, not yet disposed, and held by a
    // shared handle), or null.
    static std::shared_ptr<AbilityObserver> Active(Engine::World& world);

private:
    void OnAbilityApplied();

    Engine::World* world_ = nullptr;
    AbilityBattle battle_;
    Engine::DiContainer* factory_ = nullptr;

    std::shared_ptr<PlayerAbilityCollection> collection_;
    std::shared_ptr<const ::Abilities::AbilitiesSettingsConfig> config_;
    std::shared_ptr<IAbilityButtonsLock> buttons_;
    std::shared_ptr<IPlayerTurnEvents> turns_;
    Engine::ConnectionSet subscriptions_;
    int count_ = 0;
};

}  // namespace Bowfolk
