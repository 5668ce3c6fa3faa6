/*
 * Keeps the button's object active only while the shooter is flying and the jetpack service allows
 * an activation, and passes a click on to the shooter. Start subscribes to the click, the
 * shooter's state and the service's state, and all three end in Refresh, which works out
 * visibility afresh through ShouldShow instead of tracking changes. Dependencies have to be set
 * through Inject or Use before Start, because Start skips the subscription of whatever is absent.
 */
#include "slingshot/screens/slingshot_ui_jetpack_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/services/slingshot_jetpack_service.h"

namespace SlingshotGame {

void SlingshotUIJetpackButton::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>(),
        injector.TryGet<Services::SlingshotJetpackService>());
}

void SlingshotUIJetpackButton::Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
                                   std::shared_ptr<Services::SlingshotJetpackService> jetpack) {
    Shooter_ = std::move(shooter);
    Jetpack_ = std::move(jetpack);
}

void SlingshotUIJetpackButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

SlingshotShooter* SlingshotUIJetpackButton::shooter() const {
    return Shooter_ ? Shooter_->instance() : nullptr;
}

void SlingshotUIJetpackButton::Start() {
    // A button set through the serialized field wins; the lookup on the own object is only the
    // fallback.
    if (!button_.Get()) button_ = Engine::Ref<Engine::Button>(gameObject().GetComponent<Engine::Button>());
    if (Engine::Button* button = button_.Get()) clicked_ = button->onClick().Subscribe([this] { Activate(); });
    if (SlingshotShooter* live = shooter())
        shooterState_ = live->OnStateChanged().Subscribe([this](SlingshotShooterState) { Refresh(); });
    if (Jetpack_) jetpackState_ = Jetpack_->StateChanged().Subscribe([this] { Refresh(); });
    Refresh();
}

bool SlingshotUIJetpackButton::ShouldShow() const {
    SlingshotShooter* live = shooter();
    // Without a shooter or a service the answer is false, so the button hides.
    return live && Jetpack_ && live->State() == SlingshotShooterState::Flying && Jetpack_->CanActivate();
}

void SlingshotUIJetpackButton::Refresh() {
    // The button hides its own object, so it keeps listening while hidden.
    gameObject().SetActive(ShouldShow());
}

void SlingshotUIJetpackButton::Activate() {
    // The result can be dropped because Refresh reads the state again, whether the boost fired or
    // was refused.
    if (SlingshotShooter* live = shooter()) (void)live->TryActivateJetpack();
    Refresh();
}

}  // namespace SlingshotGame
