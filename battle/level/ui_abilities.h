#pragma once
#include <memory>
#include <vector>

#include "battle/level/ui_ability.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_component.h"
#include "persistence/game_configs/ability_type.h"

namespace Thornvale::Bowfolk {
class AbilitiesConfig;
namespace Save {
class EconomySave;
}
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace Bowfolk {

class AbilityObserver;
class Level;
class PlayerAbility;
class PlayerAbilityCollection;
class PlayerController;

// The battle screen's ability panel: one UIAbility per ability kind under it, each showing the
// ability's charges in the economy save and locked below the level AbilitiesConfig unlocks it
// at. A press in the player's turn spends one charge and applies the ability to the running
// battle; when the player starts to aim every ability forgets whom it served; a button whose
// ability would serve no archer is greyed; the turn's limit locks them all until the player's
// next turn.
class UIAbilities final : public Engine::Component, public IAbilityRewardPanel {
    BOWFOLK_COMPONENT(UIAbilities)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the save, the unlock levels, the collection and the battle's
    // observer (each may be null) and the level id that unlocks.
    void Use(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
             std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config,
             std::shared_ptr<PlayerAbilityCollection> collection, std::shared_ptr<AbilityObserver> observer,
             int levelId);

    // The button of an ability kind; null for None, other kinds or no button.
    UIAbility* GetAbilityBy(Thornvale::Bowfolk::AbilityType type) const;
    UIAbility* GetAbilityBy(const PlayerAbility* ability) const;
    IAbilityRewardButton* RewardButtonFor(const PlayerAbility* ability) const override {
        return GetAbilityBy(ability);
    }
    // Refreshes every button for the current level (charges, locks, greying) and raises
    // OnAbilityUpdated; the argument is not used.
    void UpdateAbilities(bool adIsAvailable = false) override;
    // Locks every button until the player's next turn, and refreshes them.
    void DisableAbilities();
    // A press of the button of this kind: spends a charge and applies the ability; false when
    // the button is locked or greyed, it is not the player's turn, or no battle is running.
    bool Use(Thornvale::Bowfolk::AbilityType type);
    // Every ability forgets whom it served (the player starts to aim).
    void RemoveAbilities();

    bool disabled() const { return disabled_; }
    // Seconds the booster chest's reward picture takes to fly to its button.
    float flyInChestTime() const override { return flyInChestTime_; }
    // The charges of a kind in the save; 0 without one.
    int ChargesOf(Thornvale::Bowfolk::AbilityType type) const;
    bool Unlocked(Thornvale::Bowfolk::AbilityType type) const;
    Engine::Event<>& OnAbilityUpdated() { return onAbilityUpdated_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<AbilityObserver> Observer() const;
    PlayerController* Player() const;
    int LevelId() const;
    void SetCharges(Thornvale::Bowfolk::AbilityType type, int count);
    // Follows the player of the running battle: its aim and turns.
    void WatchPlayer();
    void OnTurnBegin();

    float flyInChestTime_ = 1.0f;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config_;
    std::shared_ptr<PlayerAbilityCollection> collection_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<AbilityObserver> observer_;
    int levelId_ = -1;
    std::vector<Engine::Ref<UIAbility>> buttons_;
    Engine::Ref<PlayerController> watched_;
    Engine::ConnectionSet playerConnections_;
    bool disabled_ = false;
    Engine::Event<> onAbilityUpdated_;
};

}  // namespace Bowfolk
