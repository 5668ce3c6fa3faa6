#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Wallet {
class IBackpack;
}

namespace Bowfolk {

class Level;
class LevelController;

// The screen of a won level: shows the god tokens and tickets the level paid, and its next-level
// button empties the backpack and loads the next level.
class UIWinScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIWinScreen)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The next-level button's action.
    void NextLevel();
    // "Victory" and the rewards line, from the battle's Level (none without one).
    std::string RewardsText() const;

protected:
    void Awake() override;
    void OnStartShow() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;
    Engine::Ref<Engine::Button> nextLevelButton_;
    Engine::Ref<Engine::Text> rewardsText_;
    bool loading_ = false;
};

}  // namespace Bowfolk
