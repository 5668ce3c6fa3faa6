#pragma once
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Bowfolk {
class LevelController;
}

namespace Bowfolk {

class IslandsMap;
class SwitchIslandsService;

// The islands map's screen: an exit button in drag mode (back to the battle), an attack button
// once the ship has reached the next land (leaves the map for it), and a button that opens the
// route to the new land.
class IslandsScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(IslandsScreen)

public:
    static constexpr std::string_view kAddressableKey = "IslandsScreen";
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kShrinkSeconds = 0.2f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void DragMode();
    void AttackMode();
    void UnlockNewLand();
    void OnExitClicked();
    void OnAttackClicked();

    Engine::GameObject* loadingMark() const { return loadingMark_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<SwitchIslandsService> switchIslands_;
    Engine::Ref<IslandsMap> map_;
    Engine::Ref<Engine::Button> attackButton_;
    Engine::Ref<Engine::Button> exitButton_;
    Engine::Ref<Engine::Button> unlockNewLandButton_;
    Engine::Ref<Engine::GameObject> loadingMark_;
    Engine::ConnectionSet clicks_;
    bool leaving_ = false;
};

}  // namespace Bowfolk
