/*
 * Passes a click on the menu's button to the attempt starter, which alone decides whether an
 * attempt begins.
 */
#include "slingshot/stand_ins/slingshot_play_button.h"

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"

namespace SlingshotGame {

void SlingshotPlayButton::Inject(Engine::Injector& injector) {
    // The starter is optional here; without it Play logs an error and returns false.
    Starter_ = injector.TryGet<ISlingshotAttemptStarter>();
}

void SlingshotPlayButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SlingshotPlayButton::Start() {
    // With no button assigned nothing is subscribed, and Play can still be called directly.
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { (void)Play(); });
}

bool SlingshotPlayButton::Play() {
    if (!Starter_) {
        Engine::Log::Error("[SlingshotPlayButton] No attempt starter; no attempt starts");
        return false;
    }
    return Starter_->TryStartAttempt();
}

}  // namespace SlingshotGame
