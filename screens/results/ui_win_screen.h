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
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class IHeroCageService;
class Level;
class LevelController;

// The screen of a won level: one row for each thing the battle paid (the gold of its kills and
// its gems, from the backpack; the god tokens and tickets the level paid; a hero cage key), none
// for what it did not pay, and currency counters that catch up with the payout as it shows. Its
// next-level button empties the backpack and loads the next level.
class UIWinScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIWinScreen)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The next-level button's action.
    void NextLevel();
    // The rows of what the battle paid, one a line ("Gold +15"); empty when it paid nothing.
    std::string RewardsText() const;

protected:
    void Awake() override;
    void OnStartShow() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;
    std::shared_ptr<IHeroCageService> heroCage_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> nextLevelButton_;
    Engine::Ref<Engine::Text> rewardsText_;
    bool loading_ = false;
};

}  // namespace Bowfolk
