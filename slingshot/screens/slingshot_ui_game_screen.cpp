/*
 * Prepares the in-flight screen and switches its tutorials with the shooter's state. Start turns
 * on the joystick and steering indication, adds the jetpack indication from its template, then
 * subscribes to the shooter. From there RefreshTutorials follows state changes, and the first
 * steering drag hides the fly tutorial for the rest of that flight.
 */
#include "slingshot/screens/slingshot_ui_game_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/screens/joystick_view.h"
#include "slingshot/screens/slingshot_ui_flight_indications.h"

namespace SlingshotGame {

void SlingshotUIGameScreen::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    // The container is kept as a plain pointer that this screen does not own, and only when a
    // template instantiator is registered; null means no jetpack indication is made.
    Instantiator_ = injector.TryGet<Engine::ITemplateInstantiator>() ? &injector.container() : nullptr;
}

void SlingshotUIGameScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("aimTutorial", aimTutorial_);
    v.Field("flyTutorial", flyTutorial_);
    v.Field("jetpackIndication", jetpackIndication_);
}

void SlingshotUIGameScreen::Start() {
    // The template may keep them switched off so they do not flash before the screen is ready.
    if (JoystickView* joystick = gameObject().GetComponentInChildren<JoystickView>(true))
        joystick->gameObject().SetActive(true);
    // The search includes inactive children, since an object that is switched off would otherwise
    // not be found.
    if (auto* steering = gameObject().GetComponentInChildren<SlingshotUIFlightControlIndication>(true))
        steering->gameObject().SetActive(true);
    if (!jetpackIndication_.empty() && Instantiator_) (void)Instantiator_->InstantiateTemplate(jetpackIndication_, &transform());
    SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    if (shooter) {
        stateChanged_ = shooter->OnStateChanged().Subscribe([this](SlingshotShooterState s) { RefreshTutorials(s); });
        flightDragStarted_ = shooter->OnFlightControlDragStarted().Subscribe([this] { DismissFlyTutorial(); });
    }
    // The subscription reports only later changes, so the present state is applied here. With no
    // shooter, Ready is assumed and the aim tutorial shows.
    RefreshTutorials(shooter ? shooter->State() : SlingshotShooterState::Ready);
}

void SlingshotUIGameScreen::RefreshTutorials(SlingshotShooterState state) {
    const bool aiming = state == SlingshotShooterState::Ready || state == SlingshotShooterState::Aiming;
    if (Engine::GameObject* aim = aimTutorial_.Get()) aim->SetActive(aiming);
    const bool flying = state == SlingshotShooterState::Flying;
    // Out of flight the dismissal is forgotten, so the next flight shows the tutorial again.
    if (!flying) isFlyTutorialDismissed_ = false;
    // Flying shows the tutorial, a drag hides it, and another refresh in Flying keeps it hidden; a
    // return to Ready clears the flag for the next flight.
    const bool fly = flying && !isFlyTutorialDismissed_;
    if (Engine::GameObject* tutorial = flyTutorial_.Get()) tutorial->SetActive(fly);
}

void SlingshotUIGameScreen::DismissFlyTutorial() {
    // Hiding the object alone would not last, as the next refresh during flight would show it
    // again.
    isFlyTutorialDismissed_ = true;
    if (Engine::GameObject* tutorial = flyTutorial_.Get()) tutorial->SetActive(false);
}

}  // namespace SlingshotGame
