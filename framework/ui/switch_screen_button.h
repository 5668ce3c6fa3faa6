#pragma once
#include <memory>
#include <string>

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

// A button that closes the open screens and shows the screen loaded under its key. Shared
// templates (the main menu) use it for screens of layers they cannot name.
class SwitchScreenButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SwitchScreenButton)

public:
    const std::string& screen() const { return screen_; }
    // Starts the switch; one error line when no controller is up or the key is empty.
    void Open();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    std::string screen_;
    Engine::Connection click_;
};

}  // namespace Thornvale::UI
