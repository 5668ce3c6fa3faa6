/*
 * Runs a jetpack boost as a charge in seconds that counts down from the setup's duration.
 * Activation fills the charge and marks the flight's boost as spent, ticks drain it, and either an
 * empty charge or an explicit stop ends it. Only the reset for a new shot clears the spent mark,
 * so it must run between flights. Listeners learn of changes through three events, raised after
 * the fields they describe have changed. The binding function supplies the setup and access
 * sources, and the button reaches the boost through the shooter, not through this service.
 */
#include "slingshot/stand_ins/slingshot_jetpack_service.h"

#include <algorithm>
#include <cmath>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace SlingshotGame {

void SlingshotJetpackStandInSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("AccessHeld", AccessHeld);
}

// The setup source is already called here, so it must be usable at construction. If it has nothing
// yet, the charge starts at 0 and is filled by the next activation or reset.
SlingshotJetpackService::SlingshotJetpackService(SetupSource setup, AccessSource access)
    : setup_(std::move(setup)), access_(std::move(access)) {
    charge_ = TotalDuration();
}

// Both an unset source and a source that returns nothing give the default struct, whose duration
// of 0 keeps the boost from starting.
SlingshotJetpackSetup SlingshotJetpackService::Setup() const {
    if (setup_)
        if (std::optional<SlingshotJetpackSetup> setup = setup_()) return *setup;
    return {};
}

// A value that is not a number falls back as if there were no setup.
namespace {
// Infinity falls back too: an infinite duration becomes 0, so it refuses activation instead of
// giving a boost that never drains.
float Or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

float SlingshotJetpackService::TotalDuration() const { return Or(Setup().Duration, 0.0f); }
float SlingshotJetpackService::TransitionPercent() const { return Or(Setup().TransitionPercent, 0.15f); }
float SlingshotJetpackService::RecoveryDuration() const { return Or(Setup().RecoveryDuration, 0.5f); }
float SlingshotJetpackService::BoostAngle() const { return Or(Setup().BoostAngle, 20.0f); }
float SlingshotJetpackService::Distance() const { return Or(Setup().Distance, 0.0f); }
float SlingshotJetpackService::MaxHorizontalSpeed() const { return Or(Setup().MaxHorizontalSpeed, 100.0f); }
float SlingshotJetpackService::MaxFallSpeed() const { return Or(Setup().MaxFallSpeed, 25.0f); }
float SlingshotJetpackService::MinimumUpwardSpeed() const { return Or(Setup().MinimumUpwardSpeed, 5.0f); }

// An unset access source counts as access held. Access is asked for only on activation, so losing
// it during a boost does not end that boost.
bool SlingshotJetpackService::HasAccess() const {
    return !access_ || access_();
}

bool SlingshotJetpackService::TryActivate() {
    // The duration is read once, so the value tested is also the value the charge is filled with,
    // even if the source changes.
    const float duration = TotalDuration();
    if (!HasAccess() || used_ || active_ || !(duration > 0.0f)) return false;
    active_ = true;
    used_ = true;
    charge_ = duration;
    activeChanged_.Invoke(true);
    chargeChanged_.Invoke();
    stateChanged_.Invoke();
    return true;
}

void SlingshotJetpackService::Tick(float deltaTime) {
    if (!active_) return;
    // A negative or non-finite step counts as 0, so it can neither refill the charge nor turn it
    // into NaN. From a charge of 0.3, two steps of 0.25 leave 0.05 and then 0.
    const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
    charge_ = std::max(0.0f, charge_ - dt);
    chargeChanged_.Invoke();
    if (charge_ > 0.0f) return;
    active_ = false;
    activeChanged_.Invoke(false);
    stateChanged_.Invoke();
}

// Ends the boost early and throws away the remaining charge. The used mark stays, so the same
// flight cannot start another.
void SlingshotJetpackService::Stop() {
    if (!active_) return;
    charge_ = 0.0f;
    active_ = false;
    chargeChanged_.Invoke();
    activeChanged_.Invoke(false);
    stateChanged_.Invoke();
}

void SlingshotJetpackService::ResetForShot() {
    // Remembered before the flag is cleared, so that listeners hear the end of a boost only if one
    // was running.
    const bool wasActive = active_;
    active_ = false;
    used_ = false;
    charge_ = TotalDuration();
    if (wasActive) activeChanged_.Invoke(false);
    chargeChanged_.Invoke();
    stateChanged_.Invoke();
}

void BindSlingshotJetpackStandIn(Engine::DiContainer& container, SlingshotJetpackService::SetupSource setup) {
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    types->Register<SlingshotJetpackStandInSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
    Thornvale::Settings::BindSettingsInstance<SlingshotJetpackStandInSettings>(container);
    container.Bind<ISlingshotJetpackService>()
        .FromMethod([setup](Engine::Injector& injector) {
            auto settings =
                injector.TryGet<Thornvale::Settings::ISettingsInstance<SlingshotJetpackStandInSettings>>();
            // The lambda holds the settings instance and reads the asset on each access check, so
            // the answer follows whatever asset is present then.
            return std::make_shared<SlingshotJetpackService>(setup, [settings] {
                const auto s = settings ? settings->S() : nullptr;
                // Without the asset the stand-in keeps its default: access held.
                return s ? s->AccessHeld : true;
            });
        })
        .AsSingle();
}

void SlingshotJetpackButton::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
}

void SlingshotJetpackButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SlingshotJetpackButton::Start() {
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] { (void)TryActivateJetpack(); });
}

bool SlingshotJetpackButton::TryActivateJetpack() {
    SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    if (!shooter) {
        Engine::Log::Warning("[SlingshotJetpackButton] No shooter in the scene; the jetpack stays off");
        return false;
    }
    return shooter->TryActivateJetpack();
}

}  // namespace SlingshotGame
