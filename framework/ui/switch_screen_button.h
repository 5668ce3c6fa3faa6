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

// A button that switches to the screen of an addressable key ("UIGodsScreen"): every open
// screen closes and that one opens alone and shows. Lets a framework template (the main menu)
// open a screen of a higher layer without naming its class.
class SwitchScreenButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SwitchScreenButton)

public:
    void Switch();
    const std::string& screenKey() const { return screenKey_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Core::IProvider<UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    std::string screenKey_;
    Engine::Connection click_;
};

}  // namespace Thornvale::UI
