#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "battle/units/i_ability_reward_panel.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_component.h"
#include "persistence/game_configs/ability_type.h"
#include "screens/battle/ui_ability.h"

namespace Engine {
class Image;
class ScrollRect;
class SignalBus;
}  // namespace Engine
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
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class AbilityObserver;
class IAdvertiser;
class Level;
class PlayerAbility;
class PlayerAbilityCollection;

// The battle screen's row of ability buttons: each shows the stock of its ability in the economy
// save and spends one to apply the ability in the player's turn; with the stock empty and a
// rewarded video loaded it offers the ability for a rewarded action through the ability popup.
// A button stays hidden below its ability's unlock level (compared with the 0-based level id),
// except the next one to unlock, which shows its lock. Doubling arrows, army and meteor have a
// number of uses per battle. The battle screen fades the row in for the turn and out for aiming
// and peeks; aiming and the per-turn limit lock it until the next turn.
class UIAbilities final : public Engine::Component, public IAbilityRewardPanel {
    BOWFOLK_COMPONENT(UIAbilities)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the save, the unlock levels, the collection and the battle's
    // observer (each may be null) and the level id.
    void Use(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
             std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config,
             std::shared_ptr<PlayerAbilityCollection> collection, std::shared_ptr<AbilityObserver> observer,
             int levelId);
    void UseAdvertiser(std::shared_ptr<IAdvertiser> advertiser);

    // The battle screen's turn: unlocked, refreshed and faded in (with the background from
    // openScrollLevel on).
    void ShowForTurn();
    // Back after a peek, keeping the lock.
    void ShowForPeek();
    // Aiming or a paused turn: locked, faded out, and every ability forgets whom it served.
    void HideForAim();
    // A peek: faded out; the lock and the abilities are left as they are.
    void HideForPeek();
    // Refreshes every button and raises OnAbilityUpdated; the argument is not used.
    void UpdateAbilities(bool adIsAvailable = false) override;
    // Locks every button until the next ShowForTurn, and refreshes them.
    void DisableAbilities() override;
    // Each button takes taps only when it is `only`.
    void SetActiveOnly(const UIAbility* only);
    // A tap on the button of this kind, as the player's finger gives it; false when the button
    // takes no taps or nothing was spent or opened.
    bool Use(Thornvale::Bowfolk::AbilityType type);
    // Opens the ability popup for the ability; `onClaim` runs after a claim applied it. Not awaited.
    void ShowAbilityPopup(std::shared_ptr<PlayerAbility> ability, std::function<void()> onClaim);
    // The locked button to preview at a level id: the soonest to unlock (ties to the earlier in
    // bomb, doubling arrows, army, pig, meteor), from LockedAbilityPreviewLevel on; null otherwise.
    UIAbility* GetNextLockedAbility(int level) const;

    UIAbility* GetAbilityBy(Thornvale::Bowfolk::AbilityType type) const;
    UIAbility* GetAbilityBy(const PlayerAbility* ability) const;
    IAbilityRewardButton* RewardButtonFor(const PlayerAbility* ability) const override {
        return GetAbilityBy(ability);
    }
    UIAbility* UIBombAbility() const { return GetAbilityBy(Thornvale::Bowfolk::AbilityType::Bomb); }
    UIAbility* UiDoublingArrowsAbility() const {
        return GetAbilityBy(Thornvale::Bowfolk::AbilityType::DoublingArrows);
    }
    UIAbility* UiArmyAbility() const { return GetAbilityBy(Thornvale::Bowfolk::AbilityType::Army); }
    float flyInChestTime() const override { return flyInChestTime_; }
    float FlyInChestTime() const { return flyInChestTime_; }

    // The lock flag: set while aiming and by DisableAbilities.
    bool disabled() const { return abilitiesIsLocked_; }
    int ChargesOf(Thornvale::Bowfolk::AbilityType type) const;
    // The unlock level id of a kind; the largest int for a kind without one.
    int UnlockLevelOf(Thornvale::Bowfolk::AbilityType type) const;
    // Uses left in this battle for a kind with a limit; -1 for a kind without one.
    int UsesLeft(Thornvale::Bowfolk::AbilityType type) const;

    Engine::Event<PlayerAbility&>& OnAbilityUse() { return onAbilityUse_; }
    Engine::Event<>& OnAbilityUpdated() { return onAbilityUpdated_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static Engine::Task<void> ShowAbilityPopupAsync(Engine::Ref<UIAbilities> self,
                                                    Thornvale::UI::UIController& ui,
                                                    std::shared_ptr<PlayerAbility> ability,
                                                    std::function<void()> onClaim);
    std::shared_ptr<AbilityObserver> Observer() const;
    std::shared_ptr<PlayerAbility> AbilityOf(Thornvale::Bowfolk::AbilityType type) const;
    int LevelId() const;
    void UpdateButton(UIAbility& button, int level, const UIAbility* next, bool hasAd);
    // Spends one of the stock and applies the ability; false outside the player's turn.
    bool UseFromStock(Thornvale::Bowfolk::AbilityType type);
    // Applies the ability without spending (a claim from the popup).
    bool ApplyAbility(PlayerAbility& ability);
    void InvokeAbilityUse(PlayerAbility& ability);
    int* UsesLeftOf(Thornvale::Bowfolk::AbilityType type);
    void ShowBackground(bool shown);

    // --- set on the template
    float flyInChestTime_ = 0.8f;
    int armyAbilityUseLimit_ = 1;
    int doublingArrowsAbilityUseLimit_ = 1;
    int meteorAbilityUseLimit_ = 1;
    int openScrollLevel_ = 7;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::Image> background_;
    Engine::Color backgroundColor_{0.0f, 0.0f, 0.0f, 0.35f};

    // --- injected
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> config_;
    std::shared_ptr<PlayerAbilityCollection> collection_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<AbilityObserver> observer_;
    int levelId_ = -1;

    // --- state
    std::vector<Engine::Ref<UIAbility>> buttons_;
    int armyArrowsAbilityUseLeft_ = 1;
    int doublingArrowsAbilityUseLeft_ = 1;
    int meteorAbilityUseLeft_ = 1;
    bool abilitiesIsLocked_ = false;
    Engine::Connection adAvailability_;
    Engine::Tween backgroundTween_;
    Engine::Event<PlayerAbility&> onAbilityUse_;
    Engine::Event<> onAbilityUpdated_;
};

}  // namespace Bowfolk
