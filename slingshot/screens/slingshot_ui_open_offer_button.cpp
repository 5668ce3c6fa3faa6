/*
 * Hides the button's object when the mode is off, and otherwise turns clicks into calls of the
 * derived class's Open.
 */
#include "slingshot/screens/slingshot_ui_open_offer_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"

namespace SlingshotGame {

void SlingshotUIOpenOfferButton::Inject(Engine::Injector& injector) {
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    FeaturesConfig_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
}

void SlingshotUIOpenOfferButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

Thornvale::UI::UIController* SlingshotUIOpenOfferButton::controller() const {
    return UIController_ ? UIController_->instance() : nullptr;
}

void SlingshotUIOpenOfferButton::Start() {
    // A missing config counts as the mode being off. The early return also leaves the click
    // unsubscribed and OnStarted uncalled.
    if (!FeaturesConfig_ || !FeaturesConfig_->SlingshotModeEnabled) {
        gameObject().SetActive(false);
        return;
    }
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] {
            // The flag is only read here; each Open has to raise it before its first wait and
            // lower it afterwards.
            if (!opening_) Open().Forget();
        });
    OnStarted();
}

void SlingshotUIOpenOfferButton::OnDestroy() {
    // A derived OnDestroy has to call this one, or the click connection is not dropped here.
    clicked_.Disconnect();
}

}  // namespace SlingshotGame
