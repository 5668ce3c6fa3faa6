#pragma once
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Bowfolk {

class AIController;
class IconInWorldPos;

// The boss banner over the battle screen: plays the banner's animations and keeps an icon over
// the enemy's first boss unit (attached as soon as one is there) that pops away when it dies. It
// stays invisible and lets no input through until one frame after it is shown.
class UIBossScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIBossScreen)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UseEnemy(AIController* enemy);
    void Visit(Engine::FieldVisitor& v) override;

    // Before showing: the icon goes on the boss now, or once the enemy's units change.
    void Setup();
    bool TrySetupBoss();
    void OnUnitsChanged();

    IconInWorldPos* bossIcon() const { return bossIcon_.Get(); }
    Engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    Engine::GameObject* bossScreen() const { return bossScreen_.Get(); }

protected:
    void Awake() override;
    void OnStartShow() override;
    void OnDestroy() override;

private:
    Engine::Routine RevealNextFrame();

    Engine::Ref<AIController> enemy_;
    std::vector<Engine::Ref<Engine::Animator>> animators_;
    Engine::Ref<Engine::GameObject> bossScreen_;
    Engine::Ref<IconInWorldPos> bossIcon_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Connection unitsChanged_;
    Engine::Connection bossDead_;
};

}  // namespace Bowfolk
