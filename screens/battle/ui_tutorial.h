#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "screens/contracts/shoot_tutorial_settings.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class AIController;
class PlayerAbility;
class PlayerController;
class UIAbilities;
class UIAbility;

// The battle screen's shooting lesson on the first levels: an aiming hint, a guide path the aim
// snaps to with arrows that cannot miss, or the first use of an ability, whose button becomes the
// only one that takes taps while a pulsing hand points at it and the drag is held back. It runs
// from Begin for the rest of its battle screen; its handlers and routines end with it.
class UITutorial final : public Engine::Component {
    BOWFOLK_COMPONENT(UITutorial)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the battle's two sides, the save and the abilities panel; each
    // may be null.
    void Use(PlayerController* player, AIController* enemy,
             std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy, UIAbilities* abilities);

    // Starts the lesson of `stage` for this battle; a second call starts it again.
    void Begin(ShootTutorialStage stage);
    // Every player turn, by the stage.
    void Level_OnPlayerTurn();
    void PlayerController_OnStartAim();
    void UIAbilities_OnAbilityUse(PlayerAbility& ability);
    void AimTutorialSetActive(bool active);

    ShootTutorialStage stage() const { return stage_; }
    bool AbilityTutorialPassed() const { return abilityTutorialPassed_; }
    bool AbilityUsed() const { return abilityUsed_; }
    Engine::GameObject* aimTutorial() const { return aimTutorial_.Get(); }
    Engine::GameObject* abilityTutorial() const { return abilityTutorial_.Get(); }
    Engine::GameObject* touchPanel() const { return touchPanel_.Get(); }
    int tutorialDamageBoostPercent() const { return tutorialDamageBoostPercent_; }
    int tutorialBombCount() const { return tutorialBombCount_; }
    // A lesson routine is waiting for the ability's use or shrinking the hand.
    bool RoutineRunning() const { return routine_.IsRunning(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine ShootWithAbilityRoutine(Engine::Ref<UIAbility> button);
    Engine::Routine UseAbilityRoutine(Engine::Ref<UIAbility> button);
    // The stage's ability button, or null for a stage without one (or without a panel).
    UIAbility* StageButton() const;
    // One use of the stage's ability when its stock is empty; true when one was granted.
    bool GrantFirstUse();
    void ShowGuideTrajectory(bool hideGhostTrajectory);
    void ShowHand(UIAbility& button);
    void SetTouchPanelActive(bool active);
    // Ends the handlers, the routine and the hand's tween.
    void StopAll();

    // --- injected
    Engine::Ref<PlayerController> player_;
    Engine::Ref<AIController> enemy_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    // --- set on the template
    Engine::Ref<Engine::GameObject> aimTutorial_;
    Engine::Ref<Engine::GameObject> abilityTutorial_;
    Engine::Vector2 abilityTutorialOffset_;
    Engine::Ref<Engine::GameObject> touchPanel_;
    int tutorialDamageBoostPercent_ = 100;
    int tutorialBombCount_ = 3;

    // --- state
    ShootTutorialStage stage_ = ShootTutorialStage::Off;
    bool abilityTutorialPassed_ = false;
    bool abilityUsed_ = false;
    bool aimTutorialShowed_ = false;
    bool touchPanelHeld_ = false;
    Engine::Ref<UIAbilities> uiAbilities_;
    Engine::ConnectionSet subscriptions_;
    // The panel's refreshes while a button must be used: the others are made inert again.
    Engine::Connection panelRefresh_;
    Engine::Coroutine routine_;
    Engine::Tween handTween_;
};

}  // namespace Bowfolk
