#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_game_screen.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class AbilitiesConfig;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class AIArmyService;
class AIController;
class DynamicConstruction;
class IHeroManager;
class Level;
class PeekSettings;
class PlayerController;
class ShootTutorialSettings;
class PlayerHeroesService;
class UIAbilities;
class UIDistancePanel;
class UILetterings;
class UITutorial;

// The battle's heads-up display. It follows the level's and the player's events (turns begin,
// pause, resume and end; aiming starts; peeks; the second wave; kills) and switches its widgets
// with them: the abilities panel, the enemy army's distance label, the peek-enemy button that
// fades in and out, the wave and hard-level markers, the gold floaters of every kill and a health
// bar over each hero. It opens the boss banner on boss levels and the restart popup from its
// button. Every subscription ends when the screen closes or is disabled.
class UIGameScreen final : public Thornvale::UI::UIGameScreen {
    BOWFOLK_COMPONENT(Bowfolk::UIGameScreen)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The level's shooting lesson, when the tutorial settings have one for it: the `tutorial`
    // overlay is switched on and begun with its stage.
    void ShowShootTutorials() override;
    // The restart button: opens the restart popup by its key, not awaited.
    void OnRestartPressed();
    void OnPeekEnemyButtonClicked();
    void OnDistancePanelClicked();
    // A hero gets its floating bar under this screen, hidden until it is hit.
    void TryAddHealthBar(DynamicConstruction* construction);

    UIAbilities* Abilities() const { return abilities_.Get(); }
    Engine::Transform* RestartButton() const { return restartButton_.Get(); }
    UIDistancePanel* distancePanel() const { return distancePanel_.Get(); }
    UILetterings* uiLetterings() const { return uiLetterings_.Get(); }
    UITutorial* tutorial() const;
    Engine::GameObject* hardLevel() const { return hardLevel_.Get(); }
    Engine::GameObject* firstWaveLevel() const { return firstWaveLevel_.Get(); }
    Engine::GameObject* secondWaveLevel() const { return secondWaveLevel_.Get(); }
    Engine::Button* peekEnemyButton() const { return peekEnemyButton_.Get(); }
    bool playerCanPeek() const { return playerCanPeek_; }
    bool isPeeking() const { return isPeeking_; }
    bool isAiming() const { return isAiming_; }
    bool hasCastleButton() const { return hasCastleButton_; }
    bool peekButtonVisible() const { return peekButtonVisible_; }
    float peekDuration() const { return peekDuration_; }

    // Removes every subscription made on showing; harmless twice.
    void UnsubscribeAll();

protected:
    void Awake() override;
    void OnStartShow() override;
    void OnStartClose() override;
    void OnDisable() override;

private:
    void Level_OnMoneyForKillAdded(int cost);
    void OnPlayerTurn();
    void OnPlayerStop();
    void OnStartAim();
    void OnPeekStart();
    void OnPeekEnd();
    Engine::Routine OnPeekEndDelayed(float delay);
    void StartSecondWave();
    // The boss banner, else the hard-level marker on a hero-balloon level; true when one showed.
    void ShowBossOrHardLevel();
    bool IsBossLevel() const;
    void RefreshUI();
    void RefreshPeekButton();
    void ShowPeekButton();
    void HidePeekButton();
    Thornvale::UI::UIController* Controller() const;

    // --- the battle
    Engine::Ref<Level> level_;
    Engine::Ref<PlayerController> player_;
    Engine::Ref<AIController> enemy_;
    std::shared_ptr<AIArmyService> army_;
    std::weak_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<Thornvale::Core::IProvider<IHeroManager>> heroManager_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> abilitiesConfig_;
    std::shared_ptr<const PeekSettings> peekSettings_;
    std::shared_ptr<const ShootTutorialSettings> tutorialSettings_;

    // --- the template's children
    Engine::Ref<UIAbilities> abilities_;
    Engine::Ref<UIDistancePanel> distancePanel_;
    Engine::Ref<UILetterings> uiLetterings_;
    Engine::Ref<Engine::GameObject> tutorial_;
    Engine::Ref<Engine::GameObject> hardLevel_;
    Engine::Ref<Engine::GameObject> firstWaveLevel_;
    Engine::Ref<Engine::GameObject> secondWaveLevel_;
    Engine::Ref<Engine::Transform> restartButton_;
    Engine::Ref<Engine::Button> peekEnemyButton_;
    Engine::Ref<Engine::CanvasGroup> peekEnemyButtonGroup_;

    // --- state
    float peekDuration_ = 1.5f;
    bool playerCanPeek_ = false;
    bool isPeeking_ = false;
    bool isAiming_ = false;
    bool hasCastleButton_ = false;
    bool peekButtonVisible_ = false;
    Engine::ConnectionSet subscriptions_;
    Engine::Tween peekFade_;
};

}  // namespace Bowfolk
