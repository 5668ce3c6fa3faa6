#pragma once
#include <memory>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "framework/ui/i_ui_factory.h"

namespace Thornvale::UI::Components {

// A button that opens a window of type T on the local root at every click, whether or not one
// is open already. Concrete buttons derive from it (and register under their own names).
template <typename T>
class OpenWindowButton : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override { UIFactory = injector.Get<IUIFactory>(); }

    std::shared_ptr<IUIFactory> UIFactory;

protected:
    void Awake() override {
        if (auto* button = gameObject().GetComponent<Engine::Button>())
            clickListener_ = button->onClick().Subscribe([this] { OnClick(); });
    }

private:
    void OnClick() {
        if (UIFactory) UIFactory->template CreateWindow<T>(UIRootType::Local, false);
    }

    Engine::Connection clickListener_;
};

}  // namespace Thornvale::UI::Components
