#pragma once
#include <memory>

#include "battle/units/i_ability_reward_panel.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_component.h"
#include "persistence/game_configs/ability_type.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Bowfolk {

class PlayerAbility;

// One ability button of the battle screen's ability panel: the ability of its kind, its charge
// count, and whether it is locked (not yet unlocked, or the turn's limit reached) or greyed
// (no charge, or nobody it would serve). A press reaches the panel through OnPressed.
class UIAbility final : public Engine::Component, public IAbilityRewardButton {
    BOWFOLK_COMPONENT(UIAbility)

public:
    // How the button shows.
    enum class State { Hidden, Locked, Greyed, Ready };

    // The panel's refresh: the ability (null hides it), the charges and the button's state.
    void Setup(std::shared_ptr<PlayerAbility> ability, int count, State state);
    // When the button exists: whether it takes touches, and a fade in from alpha 0 to 1 over
    // fadeTime (quadratic ease-out).
    void ShowButton(bool touchingButton) override;
    // A fade out to alpha 0 over fadeTime (quadratic ease-in); the button takes no touches.
    void HideWithAnimation() override;
    // Fully shown and touchable again at once, whatever a fade left it at.
    void Reveal();

    Thornvale::Bowfolk::AbilityType type() const { return type_; }
    void SetType(Thornvale::Bowfolk::AbilityType type) { type_ = type; }
    const std::shared_ptr<PlayerAbility>& ability() const { return ability_; }
    int count() const { return count_; }
    State state() const { return state_; }
    float fadeTime() const { return fadeTime_; }
    Engine::Button* button() const { return button_.Get(); }
    Engine::Event<UIAbility&>& OnPressed() { return onPressed_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::CanvasGroup* Group();

    Thornvale::Bowfolk::AbilityType type_ = Thornvale::Bowfolk::AbilityType::None;
    float fadeTime_ = 0.25f;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> lockedMark_;
    std::shared_ptr<PlayerAbility> ability_;
    int count_ = 0;
    State state_ = State::Hidden;
    Engine::Tween fade_;
    Engine::Event<UIAbility&> onPressed_;
};

}  // namespace Bowfolk
