#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class LevelController;

// The screen of a lost level: its restart button loads the battle scene again for another try.
class UILoseScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UILoseScreen)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The restart button's action; once per screen.
    void Restart();

protected:
    void Awake() override;
    void OnStartShow() override;

private:
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> restartButton_;
    bool restarting_ = false;
};

}  // namespace Bowfolk
