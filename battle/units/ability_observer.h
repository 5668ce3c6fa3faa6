#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Abilities {
class AbilitiesSettingsConfig;
}

namespace Bowfolk {
class PlayerAbility;
class PlayerAbilityCollection;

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

// Keeps the player within the configured number of abilities per turn: counts every use of
// an ability of the collection and, once the count reaches the limit, locks the battle
// screen's ability buttons until the player's next turn.
class AbilityObserver final : public Engine::IInitializable, public Engine::IDisposable {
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

private:
    void OnAbilityApplied();

    std::shared_ptr<PlayerAbilityCollection> collection_;
    std::shared_ptr<const ::Abilities::AbilitiesSettingsConfig> config_;
    std::shared_ptr<IAbilityButtonsLock> buttons_;
    std::shared_ptr<IPlayerTurnEvents> turns_;
    Engine::ConnectionSet subscriptions_;
    int count_ = 0;
};

}  // namespace Bowfolk
