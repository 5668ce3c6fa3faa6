/*
 * Shows the angle and power of the aim in progress, growing from nothing when an aim starts and
 * shrinking back when it ends. Start subscribes to the player's aim events, so the player has to
 * arrive through Inject or UsePlayer before it runs. Each update stores the latest values, and the
 * end of the aim copies them to the previous ones. Two tweens drive the same scale, so the show
 * and hide handlers kill both before starting their own.
 */
#include "screens/battle/ui_trajectory_widget.h"

#include <string>

#include "battle/sides/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {
constexpr float kPopTime = 0.5f;
constexpr float kPopAmplitude = 1.2f;
constexpr float kPopPeriod = 0.2f;
constexpr float kHideTime = 0.3f;

// The cast drops the fraction instead of rounding, so 45.9 reads "45".
std::string Whole(float value) {
    return std::to_string(static_cast<int>(value));
}
}  // namespace

void UITrajectoryWidget::UsePlayer(PlayerController* player) {
    player_ = player;
}

void UITrajectoryWidget::Inject(Engine::Injector& injector) {
    player_ = injector.TryGet<PlayerController>().get();
}

void UITrajectoryWidget::Visit(Engine::FieldVisitor& v) {
    v.Field("percentText", percentText_);
    v.Field("powerText", powerText_);
    v.Field("previousGroup", previousGroup_);
}

void UITrajectoryWidget::Start() {
    // Hidden until OnEndAim has a finished shot to report.
    if (Engine::Text* previous = previousGroup_.Get()) previous->gameObject().SetActive(false);
    // The connections are the component's: they end with it, so no handler runs on a destroyed widget.
    if (PlayerController* player = player_.Get()) {
        connections_.Add(player->OnStartAim.Subscribe([this] { OnStartAim(); }));
        connections_.Add(
            player->UpdateAim.Subscribe([this](float angle, float power) { OnUpdateAim(angle, power); }));
        connections_.Add(player->EndAim.Subscribe([this](const ShotData&) { OnEndAim(); }));
    }
    // Starts at zero scale, so the first aim grows the readout from nothing.
    transform().SetLocalScale(Engine::Vector3::zero());
}

void UITrajectoryWidget::OnStartAim() {
    hide_.Kill();
    showTrajectory_.Kill();
    showTrajectory_ = Engine::Tweens::Scale(transform(), 1.0f, kPopTime)
                          .SetEase(Engine::Ease::OutElastic, kPopAmplitude, kPopPeriod);
}

void UITrajectoryWidget::OnUpdateAim(float angle, float power) {
    currentAngle_ = angle;
    currentPower_ = power;
    if (Engine::Text* text = percentText_.Get()) text->SetText(Whole(angle) + "°");
    // Power is a fraction here: 0.756 reads "75%".
    if (Engine::Text* text = powerText_.Get()) text->SetText(Whole(power * 100.0f) + "%");
}

void UITrajectoryWidget::OnEndAim() {
    // OnUpdateAim is what fills the current values, so an aim that ends without an update repeats
    // the earlier ones.
    previousAngle_ = currentAngle_;
    previousPower_ = currentPower_;
    if (Engine::Text* previous = previousGroup_.Get()) {
        previous->SetText("LAST: " + Whole(previousPower_ * 100.0f) + "% " + Whole(previousAngle_) + "°");
        previous->gameObject().SetActive(true);
    }
    if (showTrajectory_.IsActive()) showTrajectory_.Kill();
    hide_.Kill();
    hide_ = Engine::Tweens::Scale(transform(), 0.0f, kHideTime).SetEase(Engine::Ease::InQuad);
}

void UITrajectoryWidget::OnDestroy() {
    showTrajectory_.Kill();
    hide_.Kill();
}

}  // namespace Bowfolk
