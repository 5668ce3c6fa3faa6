/*
 * Declares a component that listens to its button only while enabled and opens the gods screen
 * through a controller looked up at each press.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Gameplay::UI {

// The main menu's Gods button: switches to the gods screen.
class UIGodsTabButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodsTabButton)

public:
    // Does nothing when the provider is missing or has no controller yet; otherwise it returns
    // before the switch is done.
    void Open();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    // Lives from OnEnable to OnDisable.
    Engine::Connection click_;
};

}  // namespace Gameplay::UI
