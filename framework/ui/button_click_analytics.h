#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"

namespace Thornvale::UI {

// Fires a click signal carrying its button's name whenever the button on its object is
// clicked while the component is enabled. TSignal is built from the name
// (TSignal{buttonName}); the battle and menu click components are this with the game's
// GameButtonClick and MenuButtonClick signals, each with its own registered name.
template <typename TSignal>
class ButtonClickAnalytics : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override { signalBus_ = injector.TryGet<Engine::SignalBus>(); }
    void OnClick() {
        if (signalBus_) signalBus_->Fire(TSignal{buttonName_});
    }
    const std::string& buttonName() const { return buttonName_; }
    void Visit(Engine::FieldVisitor& v) override { v.Field("buttonName", buttonName_); }

protected:
    void Awake() override { button_ = gameObject().template GetComponent<Engine::Button>(); }
    void OnEnable() override {
        if (Engine::Button* button = button_.Get()) {
            // Ends in OnDisable, before the component can go.
            listener_ = button->onClick().Subscribe([this] { OnClick(); });
        }
    }
    void OnDisable() override { listener_.Reset(); }

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::string buttonName_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection listener_;
};

}  // namespace Thornvale::UI
