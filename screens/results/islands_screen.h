#pragma once
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_islands_screens.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Bowfolk {

class IslandsMap;
class LevelController;
class SwitchIslandsService;

// The islands map's screen: in attack mode a pulsing attack button that leaves the map for the
// next battle, in drag mode an exit button back to the battle, and a button that opens the route
// to the new land. Deaf to the back key.
class IslandsScreen final : public Thornvale::UI::UIScreen, public IIslandsScreen {
    BOWFOLK_COMPONENT(IslandsScreen)

public:
    using IIslandsScreen::kAddressableKey;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr float kUnlockShrinkSeconds = 0.2f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void AttackMode() override;
    void DragMode() override;
    // Bound to the unlock button on the template.
    void UnlockNewLand();
    // Pays the land's rewards and loads the next battle.
    void LeaveMap();

    bool pulsing() const { return pulse_.IsActive(); }
    Engine::GameObject* loading() const { return loading_.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void StartPulse();
    void OnAttackClicked();
    void OnExitClicked();

    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<SwitchIslandsService> switchIslands_;
    Engine::Ref<IslandsMap> map_;
    Engine::Ref<Engine::Button> unlockNewLandButton_;
    Engine::Ref<Engine::Button> attackButton_;
    Engine::Ref<Engine::Button> exitButton_;
    Engine::Ref<Engine::GameObject> loading_;
    Engine::Connection attackClick_;
    Engine::Connection exitClick_;
    Engine::Connection unlockClick_;
    Engine::Sequence pulse_;
    bool leaving_ = false;
};

}  // namespace Bowfolk
