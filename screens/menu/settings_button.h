/*
 * Declares a scene component that pairs a button reference and a click connection with a provider
 * through which the UI controller is reached.
 */
#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"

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

// A button anywhere that opens the settings popup.
class SettingsButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SettingsButton)

public:
    void ShowScreen();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> Open();

    // Forward declarations of the provider and the controller are enough here, because a
    // shared_ptr member does not need the complete type.
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection click_;
};

}  // namespace Bowfolk
