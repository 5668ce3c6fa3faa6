/*
 * Scales a read-out in while the shooter aims, and out again when the shooter is ready or has
 * launched. Start reaches the shooter through its provider, subscribes to its state, aim and
 * launch events, then replays the present state by hand, so a widget created in mid-aim catches
 * up. An aim update rewrites the angle, pull and predicted distance; a launch copies the pull and
 * angle to the line for the last shot. Show and Hide share one scale tween, so the newer call
 * replaces the older.
 */
#include "slingshot/screens/slingshot_ui_trajectory_widget.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"

namespace SlingshotGame {

namespace {

constexpr float kShowDuration = 0.5f;
constexpr float kHideDuration = 0.3f;
constexpr float kShowAmplitude = 1.2f;
constexpr float kShowPeriod = 0.2f;
constexpr const char* kNoDistance = "---";

// Cut to a whole number toward zero, as the read-outs show it; a value that is not a number shows 0.
long long Whole(float value) {
    // Casting NaN or infinity to an integer is undefined behaviour, so both become 0 before the
    // cast. 45.9 gives 45 and -3.7 gives -3.
    return std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0;
}

}  // namespace

void SlingshotUITrajectoryWidget::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
}

void SlingshotUITrajectoryWidget::Visit(Engine::FieldVisitor& v) {
    v.Field("predictedDistanceText", predictedDistanceText_);
    v.Field("angleText", angleText_);
    v.Field("forceText", forceText_);
    v.Field("previousGroup", previousGroup_);
    v.Field("PredictedDistanceTextPrefix", PredictedDistanceTextPrefix);
}

SlingshotShooter* SlingshotUITrajectoryWidget::shooter() const {
    // Asks the provider on every call and keeps no pointer, so callers must check for null each
    // time.
    return Shooter_ ? Shooter_->instance() : nullptr;
}

void SlingshotUITrajectoryWidget::Start() {
    if (Engine::Text* previous = previousGroup_.Get()) previous->gameObject().SetActive(false);
    // Starts from nothing, so the first Show has something to grow from.
    transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    if (Engine::Text* distance = predictedDistanceText_.Get()) distance->SetText(kNoDistance);
    SlingshotShooter* live = shooter();
    // Without a shooter there are no subscriptions, and the widget stays at scale zero.
    if (!live) return;
    stateChanged_ = live->OnStateChanged().Subscribe([this](SlingshotShooterState s) { ApplyState(s); });
    aimUpdated_ = live->OnAimUpdated().Subscribe([this](const SlingshotShotData& shot) { OnAimUpdated(shot); });
    launched_ = live->OnLaunched().Subscribe([this](const SlingshotShotData& shot) { OnLaunched(shot); });
    // The subscriptions report later changes only, so the last shot, the state and the aim are
    // read once here.
    if (live->LastShot().IsValid()) ShowPrevious(live->LastShot());
    ApplyState(live->State());
    // ApplyState starts the scaling but writes no text; the current shot has to fill the read-outs
    // separately.
    if (live->State() == SlingshotShooterState::Aiming && live->CurrentShot().IsValid())
        OnAimUpdated(live->CurrentShot());
}

void SlingshotUITrajectoryWidget::ApplyState(SlingshotShooterState state) {
    // Other states leave the scale alone; a launch hides the widget through OnLaunched instead.
    if (state == SlingshotShooterState::Ready) Hide();
    if (state == SlingshotShooterState::Aiming) Show();
}

void SlingshotUITrajectoryWidget::Show() {
    // Both tweens write the same scale, so a running Hide has to end before the new one starts.
    if (scaleTween_.IsActive()) scaleTween_.Kill();
    scaleTween_ = Engine::Tweens::Scale(transform(), 1.0f, kShowDuration);
    scaleTween_.SetEase(Engine::Ease::OutElastic, kShowAmplitude, kShowPeriod).SetUpdate(true).SetLink(gameObject());
}

void SlingshotUITrajectoryWidget::Hide() {
    if (scaleTween_.IsActive()) scaleTween_.Kill();
    scaleTween_ = Engine::Tweens::Scale(transform(), 0.0f, kHideDuration);
    scaleTween_.SetEase(Engine::Ease::InQuad).SetUpdate(true).SetLink(gameObject());
}

void SlingshotUITrajectoryWidget::OnAimUpdated(const SlingshotShotData& shot) {
    // An invalid shot leaves the texts of the last valid one standing.
    if (!shot.IsValid()) return;
    if (Engine::Text* angle = angleText_.Get()) angle->SetText(fmt::format("{}°", Whole(shot.Angle())));
    // The percentage is cut, not rounded: a power of 0.756 shows 75%.
    if (Engine::Text* force = forceText_.Get()) force->SetText(fmt::format("{}%", Whole(shot.Power01() * 100.0f)));
    Engine::Text* distance = predictedDistanceText_.Get();
    SlingshotShooter* live = shooter();
    if (!distance || !live) return;
    // The prediction is made only when there is a text to show it in, as the check above returns
    // first.
    const SlingshotTrajectoryPredictionResult landing =
        live->PredictShot(shot, &predictionPositions_, PredictionStep, PredictionPoints);
    // Without a finite landing the dashes replace the number. Unlike the angle and pull, the
    // distance is rounded: 42.7 shows as 43m after the prefix.
    distance->SetText(landing.HasLanding() && std::isfinite(landing.Distance())
                          ? fmt::format("{}{:.0f}m", PredictedDistanceTextPrefix, landing.Distance())
                          : std::string(kNoDistance));
}

void SlingshotUITrajectoryWidget::ShowPrevious(const SlingshotShotData& shot) {
    Engine::Text* previous = previousGroup_.Get();
    if (!previous) return;
    previous->SetText(fmt::format("LAST: {}% {}°", Whole(shot.Power01() * 100.0f), Whole(shot.Angle())));
    // Start switched this object off, so the first valid shot makes the line visible.
    previous->gameObject().SetActive(true);
}

void SlingshotUITrajectoryWidget::OnLaunched(const SlingshotShotData& shot) {
    if (!shot.IsValid()) return;
    ShowPrevious(shot);
    // ApplyState does nothing for a launch, so the hiding is asked for here.
    Hide();
}

}  // namespace SlingshotGame
