#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Gameplay::UI {
class UIGodBarInfo;
}

namespace Bowfolk {

class AIController;
class GodLevelAccess;
class Level;
class PlayerController;
class UIHealthBar;

// Sets up the battle screen's two side bars and the god label when the screen starts: the
// player's bar counts living units, the enemy's measures health, and the label names the
// selected god with its 1-based level (hidden when no god is chosen).
class UIHealthBarController final : public Engine::Component {
    BOWFOLK_COMPONENT(UIHealthBarController)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container; any may be null.
    void Use(PlayerController* player, AIController* enemy, Level* level,
             std::shared_ptr<GodLevelAccess> gods);

    void SetupGodBar();

    UIHealthBar* playerBar() const { return playerBar_.Get(); }
    UIHealthBar* aiBar() const { return aiBar_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Ref<UIHealthBar> playerBar_;
    Engine::Ref<UIHealthBar> aiBar_;
    Engine::Ref<Gameplay::UI::UIGodBarInfo> godBar_;
    Engine::Ref<PlayerController> player_;
    Engine::Ref<AIController> enemy_;
    Engine::Ref<Level> level_;
    std::shared_ptr<GodLevelAccess> gods_;
};

}  // namespace Bowfolk
