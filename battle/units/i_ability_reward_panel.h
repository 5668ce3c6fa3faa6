#pragma once

namespace Bowfolk {
class PlayerAbility;

// One ability button of the battle screen as the booster chest's reward flies into it.
class IAbilityRewardButton {
public:
    virtual ~IAbilityRewardButton() = default;
    virtual void ShowButton(bool touchingButton) = 0;
    virtual void HideWithAnimation() = 0;
};

// The battle screen's ability panel as the battle reaches it: the booster chest flies its reward
// into a button, and the ability limit locks every button for the rest of the turn. The screen's
// UIAbilities implements it, and its UIAbility buttons the button.
class IAbilityRewardPanel {
public:
    virtual ~IAbilityRewardPanel() = default;
    // The button of the ability; null when the panel has none.
    virtual IAbilityRewardButton* RewardButtonFor(const PlayerAbility* ability) const = 0;
    // Seconds the reward picture flies to its button.
    virtual float flyInChestTime() const = 0;
    virtual void UpdateAbilities(bool adIsAvailable) = 0;
    // Locks every button until the player's next turn.
    virtual void DisableAbilities() = 0;
};

}  // namespace Bowfolk
