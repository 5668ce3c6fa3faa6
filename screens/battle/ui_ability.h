#pragma once
#include <functional>
#include <memory>

#include "battle/units/i_ability_reward_panel.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_component.h"
#include "persistence/game_configs/ability_type.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Bowfolk {

class PlayerAbility;

// One ability button of the battle screen's ability panel: its stock count on the normal face,
// or the face that offers the ability for a rewarded action, or a lock with the level it unlocks
// at. A tap runs the action the panel set up last; the icon bounces while the button takes taps.
class UIAbility final : public Engine::Component, public IAbilityRewardButton {
    BOWFOLK_COMPONENT(UIAbility)

public:
    // How the button reads from outside: gone, locked (the lock shown, or the panel's lock held),
    // shown but taking no taps, or taking taps.
    enum class State { Hidden, Locked, Greyed, Ready };

    // The ability whose icon the button shows.
    void SetAbility(std::shared_ptr<PlayerAbility> ability);
    void Setup(int count, bool interactable, bool adProposal, bool isLocked, std::function<void()> callback);
    // Locked until `unlockLevel` (1-based): no action, both faces hidden, the lock shown.
    void SetupLocked(int unlockLevel);
    void SetInteractivity(bool on);
    // With a canvas group: whether the button takes touches, and a fade in from alpha 0 to 1 over
    // fadeTime (OutQuad).
    void ShowButton(bool touchingButton) override;
    // Alpha 0 at once; no taps.
    void HideImmediate();
    // A fade out to alpha 0 over fadeTime (InQuad); no taps.
    void HideWithAnimation() override;
    // Fully shown and touchable again at once, whatever a fade left it at.
    void Reveal();
    // The button's click: runs the action set up last, if any.
    void UseAbility();

    State state() const;
    bool adProposal() const { return adProposal_; }
    bool interactable() const { return interactable_; }
    bool HasAction() const { return static_cast<bool>(selectCallback_); }
    Thornvale::Bowfolk::AbilityType type() const { return type_; }
    void SetType(Thornvale::Bowfolk::AbilityType type) { type_ = type; }
    const std::shared_ptr<PlayerAbility>& ability() const { return ability_; }
    int count() const { return count_; }
    float fadeTime() const { return fadeTime_; }
    Engine::Button* button() const { return button_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::CanvasGroup* Group();
    void SetShown(Engine::GameObject* object, bool shown);

    Thornvale::Bowfolk::AbilityType type_ = Thornvale::Bowfolk::AbilityType::None;
    Engine::Ref<Engine::Text> txtAbilityCount_;
    float fadeTime_ = 0.5f;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> defaultGroup_;
    Engine::Ref<Engine::GameObject> adProposalGroup_;
    Engine::Ref<Engine::CanvasGroup> buttonAbility_;
    Engine::Ref<Engine::Animator> iconAnimator_;
    Engine::Ref<Engine::GameObject> imageLock_;
    Engine::Ref<Engine::Text> unlockLevelText_;
    Engine::Ref<Engine::Image> icon_;

    int32_t isActiveHash_ = 0;
    std::function<void()> selectCallback_;
    std::shared_ptr<PlayerAbility> ability_;
    int count_ = 0;
    bool interactable_ = false;
    bool adProposal_ = false;
    bool locked_ = false;
    bool lockShown_ = false;
    Engine::Connection click_;
    Engine::Tween fade_;
};

}  // namespace Bowfolk
