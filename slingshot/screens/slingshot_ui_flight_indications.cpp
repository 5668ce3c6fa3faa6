/*
 * Shows the charge and remaining time of an in-flight ability, with a vignette that fades as the
 * ability starts and stops. The base class owns the widgets, the fade and the subscription
 * lifetime, and reads the source through four virtual methods that the steering and jetpack
 * classes implement. Changes in activity refresh the values and fade, while changes in charge
 * refresh only the values. Subscriptions last from Start or a later enable until disable, and each
 * new one is followed by a direct read of the source.
 */
#include "slingshot/screens/slingshot_ui_flight_indications.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/services/slingshot_jetpack_service.h"

namespace SlingshotGame {

void SlingshotUIFlightIndication::Visit(Engine::FieldVisitor& v) {
    v.Field("fadeInDuration", fadeInDuration_);
    v.Field("fadeOutDuration", fadeOutDuration_);
    v.Field("vignette", vignette_);
    v.Field("progressSlider", progressSlider_);
    v.Field("timeText", timeText_);
}

// The slider range is set to 0 to 1 before the first value is written, matching the normalized
// charge the sources supply. The vignette then starts hidden without a fade.
void SlingshotUIFlightIndication::Awake() {
    if (Engine::Slider* slider = progressSlider()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
    }
    UpdateValues();
    SetShown(false, false);
}

void SlingshotUIFlightIndication::Start() {
    started_ = true;
    Subscribe();
    ShowCurrent();
}

void SlingshotUIFlightIndication::OnEnable() {
    // The first enable comes before Start, whose subscription is the one that counts.
    if (!started_) return;
    // Events raised while the view was disabled were missed, so the state is read afresh straight
    // after subscribing.
    Subscribe();
    ShowCurrent();
}

void SlingshotUIFlightIndication::OnDisable() {
    Unsubscribe();
    SetShown(false, false);
}

void SlingshotUIFlightIndication::Subscribe() {
    if (isSubscribed_) return;
    // Set even when Connect finds no source, so a service supplied through Use after this point is
    // not connected until the next disable and enable.
    isSubscribed_ = true;
    Connect(activeChanged_, chargeChanged_);
}

void SlingshotUIFlightIndication::Unsubscribe() {
    // Clearing the flag is what allows the next OnEnable to connect again.
    isSubscribed_ = false;
    activeChanged_.Disconnect();
    chargeChanged_.Disconnect();
}

void SlingshotUIFlightIndication::ShowCurrent() {
    UpdateValues();
    SetShown(SourceActive(), false);
}

void SlingshotUIFlightIndication::OnActiveChanged() {
    UpdateValues();
    SetShown(SourceActive(), true);
}

void SlingshotUIFlightIndication::UpdateValues() {
    // Written without notification so that displaying the charge does not raise the slider's own
    // change event. A time of 3.27 reads "3.3s".
    if (Engine::Slider* slider = progressSlider()) slider->SetValueWithoutNotify(SourceCharge());
    if (Engine::Text* text = timeText_.Get()) text->SetText(fmt::format("{:.1f}s", SourceTime()));
}

void SlingshotUIFlightIndication::SetShown(bool shown, bool animate) {
    shown_ = shown;
    // A running fade must be stopped before the alpha is set or a new fade begins, or it would
    // keep writing its old target over the new state.
    if (fadeTween_.IsActive()) fadeTween_.Kill();
    Engine::CanvasGroup* group = vignette();
    if (!group) return;
    const float target = shown ? 1.0f : 0.0f;
    const float duration = shown ? fadeInDuration_ : fadeOutDuration_;
    // Written as a negated comparison so that zero, negative and NaN durations all take the
    // immediate path.
    if (!animate || !(duration > std::numeric_limits<float>::denorm_min())) {
        group->SetAlpha(target);
        return;
    }
    fadeTween_ = Engine::Tweens::Fade(*group, target, duration);
    fadeTween_.SetEase(shown ? Engine::Ease::OutQuad : Engine::Ease::InQuad).SetUpdate(true).SetLink(gameObject());
}

void SlingshotUIFlightControlIndication::Inject(Engine::Injector& injector) {
    FlightControl_ = injector.TryGet<SlingshotFlightControlService>();
}

// Without a service the source counts as inactive, with zero charge and zero time, so the
// indication stays hidden.
bool SlingshotUIFlightControlIndication::SourceActive() const {
    return FlightControl_ && FlightControl_->IsActive();
}

float SlingshotUIFlightControlIndication::SourceCharge() const {
    return FlightControl_ ? FlightControl_->NormalizedCharge() : 0.0f;
}

float SlingshotUIFlightControlIndication::SourceTime() const {
    return FlightControl_ ? FlightControl_->RemainingTime() : 0.0f;
}

// The handles belong to the base class, which disconnects them in Unsubscribe; the lambdas capture
// this and rely on that.
void SlingshotUIFlightControlIndication::Connect(Engine::Connection& active, Engine::Connection& charge) {
    if (!FlightControl_) return;
    active = FlightControl_->OnActiveChanged().Subscribe([this](bool) { OnActiveChanged(); });
    charge = FlightControl_->OnChargeChanged().Subscribe([this] { OnChargeChanged(); });
}

void SlingshotUIJetpackIndication::Inject(Engine::Injector& injector) {
    Jetpack_ = injector.TryGet<Services::SlingshotJetpackService>();
}

void SlingshotUIJetpackIndication::Visit(Engine::FieldVisitor& v) {
    // The base fields have to be visited too, or the widget references and fade durations would be
    // left out.
    SlingshotUIFlightIndication::Visit(v);
    v.Field("indicationColor", indicationColor_);
}

// References set in the template win; only empty ones are searched for, inactive children
// included. This must run before the base Awake, which sets up the slider and hides the vignette
// through these same references.
void SlingshotUIJetpackIndication::Awake() {
    // The template may leave its parts unnamed: the first of each kind inside it is taken.
    if (!vignette_.Get()) vignette_ = Engine::Ref<Engine::CanvasGroup>(gameObject().GetComponentInChildren<Engine::CanvasGroup>(true));
    if (!progressSlider_.Get())
        progressSlider_ = Engine::Ref<Engine::Slider>(gameObject().GetComponentInChildren<Engine::Slider>(true));
    if (!timeText_.Get()) timeText_ = Engine::Ref<Engine::Text>(gameObject().GetComponentInChildren<Engine::Text>(true));
    // The tint goes on the image of the slider's fill; a slider without a fill or image is left as
    // it is.
    if (Engine::Slider* slider = progressSlider())
        if (Engine::RectTransform* fill = slider->fillRect())
            if (Engine::Image* image = fill->gameObject().GetComponent<Engine::Image>()) image->SetColor(indicationColor_);
    SlingshotUIFlightIndication::Awake();
}

bool SlingshotUIJetpackIndication::SourceActive() const {
    return Jetpack_ && Jetpack_->IsActive();
}

float SlingshotUIJetpackIndication::SourceCharge() const {
    return Jetpack_ ? Jetpack_->NormalizedCharge() : 0.0f;
}

float SlingshotUIJetpackIndication::SourceTime() const {
    return Jetpack_ ? Jetpack_->RemainingDuration() : 0.0f;
}

void SlingshotUIJetpackIndication::Connect(Engine::Connection& active, Engine::Connection& charge) {
    if (!Jetpack_) return;
    active = Jetpack_->ActiveChanged().Subscribe([this](bool) { OnActiveChanged(); });
    charge = Jetpack_->ChargeChanged().Subscribe([this] { OnChargeChanged(); });
}

}  // namespace SlingshotGame
