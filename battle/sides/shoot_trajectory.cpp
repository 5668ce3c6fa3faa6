/*
 * Keeps one press's state from OnBeginDrag to OnEndDrag and turns pointer offsets into Angle and
 * Power. OnDrag writes the raw aim, Update moves the snapped and eased copies of it while a press
 * is held, and SetTrajectory picks which of them to draw and announce. OnEndDrag makes a similar
 * choice, then yields a path or nothing. SetupController selects the lines and measures the screen
 * beforehand; the drag methods fill in both when it has not run.
 */
#include "battle/sides/shoot_trajectory.h"

#include <algorithm>
#include <cmath>

#include "battle/units/projectiles/trajectory.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_configs/balance_config.h"
#include "screens/contracts/shoot_tutorial_settings.h"

namespace Bowfolk {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMinDragLength = 0.00001f;
constexpr float kSnapSmoothTime = 0.1f;
// Snapped() in the header repeats this number, so the two must change together.
constexpr float kSnapped = 0.99f;
// A press's height is kept above h / 4.5 and below h - h / 3.5.
constexpr float kBandBottomDivisor = 4.5f;
constexpr float kBandTopDivisor = 3.5f;
const Engine::Color kMatch(0.0f, 1.0f, 0.0f, 1.0f);
const Engine::Color kMismatch(1.0f, 0.0f, 0.0f, 1.0f);
}  // namespace

// Each service may be missing; the places that use them test for null first.
void ShootTrajectory::Inject(Engine::Injector& injector) {
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    tutorialSettings_ = injector.TryGet<ShootTutorialSettings>();
}

void ShootTrajectory::Use(std::shared_ptr<Engine::SignalBus> signalBus,
                          std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
                          std::shared_ptr<ShootTutorialSettings> tutorialSettings) {
    signalBus_ = std::move(signalBus);
    balance_ = std::move(balance);
    tutorialSettings_ = std::move(tutorialSettings);
}

void ShootTrajectory::SetLines(Trajectory* aim, Trajectory* ghost, Trajectory* tutorial,
                               Trajectory* tutorialGhost, Trajectory* correct) {
    trajectory_ = aim;
    ghostTrajectory_ = ghost;
    tutorialTrajectory_ = tutorial;
    tutorialGhostTrajectory_ = tutorialGhost;
    correctTrajectory_ = correct;
}

void ShootTrajectory::Visit(Engine::FieldVisitor& v) {
    v.Field("trajectory", trajectory_);
    v.Field("ghostTrajectory", ghostTrajectory_);
    v.Field("tutorialTrajectory", tutorialTrajectory_);
    v.Field("tutorialGhostTrajectory", tutorialGhostTrajectory_);
    v.Field("correctTrajectory", correctTrajectory_);
    v.Field("maxPowerDistanceModifier", maxPowerDistanceModifier_);
    v.Field("maxPower", maxPower_);
    v.Field("minPower", minPower_);
    v.Field("minShotAngle", minShotAngle_);
    v.Field("maxShotAngle", maxShotAngle_);
    v.Field("minViewAngle", minViewAngle_);
    v.Field("maxViewAngle", maxViewAngle_);
    v.Field("correctTrajectoryAngleError", correctTrajectoryAngleError_);
    v.Field("correctTrajectorySpeedError", correctTrajectorySpeedError_);
    v.Field("aimingDirectionDecisionThreshold", aimingDirectionDecisionThreshold_);
    v.Field("chageOrientationTime", chageOrientationTime_);
    v.Field("needToLerpPowerWhenOrientationChanged", needToLerpPowerWhenOrientationChanged_);
}

Engine::Vector2 ShootTrajectory::ScreenSize() const {
    // Read afresh on each call, so the press band follows a resized screen, while
    // maxPowerDistance_ keeps the width it was measured with.
    const Engine::Input& input = world().GetOrCreateSystem<Engine::Input>();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

Engine::Vector3 ShootTrajectory::MaxStartPosition() const {
    const Engine::Vector2 s = ScreenSize();
    return {s.x / 2.0f, s.y - s.y / kBandTopDivisor, 0.0f};
}

Engine::Vector3 ShootTrajectory::MinStartPosition() const {
    const Engine::Vector2 s = ScreenSize();
    return {s.x / 2.0f, s.y / kBandBottomDivisor, 0.0f};
}

void ShootTrajectory::Tint(Trajectory* line, const Engine::Color& color) {
    // A colour change restarts its fade, so asking for the same colour on every redraw would keep
    // the fade from ever arriving: only a new colour starts one.
    for (LineTint& tint : tints_) {
        if (tint.line.Get() != line) continue;
        if (tint.color == color) return;
        tint.color = color;
        line->SetColor(color);
        return;
    }
    tints_.push_back({Engine::Ref<Trajectory>(line), color});
    line->SetColor(color);
}

void ShootTrajectory::Show(Trajectory* line, bool visible) {
    if (line) line->gameObject().SetActive(visible);
}

void ShootTrajectory::SetupController() {
    currentTrajectory_ = trajectory_;
    currentGhostTrajectory_ = ghostTrajectory_;
    Show(currentTrajectory_.Get(), false);
    Show(currentGhostTrajectory_.Get(), false);
    // Half the screen's width, scaled: at 1080 pixels and a modifier of 1, a 540 pixel drag gives
    // full power.
    maxPowerDistance_ = maxPowerDistanceModifier_ * ScreenSize().x / 2.0f;
}

void ShootTrajectory::OnBeginDrag(const Engine::PointerEventData& eventData) {
    OnBeginDrag(eventData.position);
}

void ShootTrajectory::OnDrag(const Engine::PointerEventData& eventData) {
    OnDrag(eventData.position);
}

std::optional<ProjectilePath> ShootTrajectory::OnEndDrag(const Engine::PointerEventData& eventData) {
    return OnEndDrag(eventData.position);
}

void ShootTrajectory::OnBeginDrag(const Engine::Vector2& position) {
    // The drag's horizontal reference is always the screen's centre; only its height follows the
    // press.
    const Engine::Vector3 low = MinStartPosition();
    const Engine::Vector3 high = MaxStartPosition();
    // On a 900 pixel high screen the band runs from 200 to about 643, so a press at 100 starts at
    // 200. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    startMousePos_ = {low.x, std::clamp(position.y, low.y, std::max(low.y, high.y))};
    if (!currentTrajectory_) currentTrajectory_ = trajectory_;
    if (!currentGhostTrajectory_) currentGhostTrajectory_ = ghostTrajectory_;
    Show(currentTrajectory_.Get(), true);
    touch_ = true;
    aimingDirection_ = 0;
    OnStartAim.Invoke();
}

void ShootTrajectory::OnDrag(const Engine::Vector2& position) {
    if (!touch_) return;
    // Measured here when the set-up never ran, so a drag never divides by zero.
    if (!(maxPowerDistance_ > 0.0f)) maxPowerDistance_ = maxPowerDistanceModifier_ * ScreenSize().x / 2.0f;
    const float dx = position.x - startMousePos_.x;
    const float dy = position.y - startMousePos_.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float r = maxPowerDistance_ > 0.0f ? d / maxPowerDistance_ : 0.0f;
    const float previousAngle = Angle;
    const float previousPower = Power;

    bool decided = aimingDirection_ != 0;
    if (!decided && r >= aimingDirectionDecisionThreshold_) {
        // A dx of exactly 0 counts as left, both here and in the crossing test below.
        aimingDirection_ = dx <= 0.0f ? -1 : 1;
        decided = true;
    } else if (decided && ((aimingDirection_ == 1 && dx <= 0.0f) || (aimingDirection_ == -1 && dx > 0.0f))) {
        // The drag crossed the centre: the shown aim eases from where it stood to the new one.
        aimingDirection_ = -aimingDirection_;
        isChangingOrientation_ = true;
        chageOrientationTimer_ = chageOrientationTime_;
        currentChangeOrientationAngle_ = previousAngle;
        currentChangeOrientationPower_ = previousPower;
    }

    Power = r * maxPower_;
    // The sine of the drag's slope. A tiny drag counts as level instead of dividing by almost 0,
    // and the clamp keeps rounding from pushing asin out of its domain. Pulling left by 30 and
    // down by 40 gives d = 50 and share = -0.8, so the aim is about 53 degrees up.
    const float share = d <= kMinDragLength ? 0.0f : std::clamp(dy / d, -1.0f, 1.0f);
    // Dragging right and up aims up; dragging left, or still undecided, pulls back: down aims up.
    const float radians = aimingDirection_ == 1 ? std::asin(share) : std::asin(-share);
    Angle = std::clamp(radians * kRadToDeg, minViewAngle_, maxViewAngle_);
    // With the default limits, both 20, every drag ends at power 20 whatever its length.
    Power = std::clamp(Power, minPower_, maxPower_);
    SetTrajectory(true, true);
}

void ShootTrajectory::SetTrajectory(bool sound, bool setAim) {
    float angle = Angle;
    float power = Power;
    // Easing wins over snapping. It replaces only the angle; the power drawn is still the drag's
    // own.
    if (isChangingOrientation_) {
        angle = currentChangeOrientationAngle_;
    } else if (snapping_) {
        angle = modifiedAngle_;
        power = modifiedPower_;
    }
    // Exact float comparison works because a completed snap copies the guide path's own speed and
    // angle. The aim line then draws that very path, not one recomputed from the two numbers.
    const ProjectilePath path =
        correctPath_ && correctPath_->Speed() == power && correctPath_->Angle() == angle
            ? *correctPath_
            : ProjectilePath(angle, power, ShootPosition(), 0.0f);
    if (correctPath_) {
        if (Trajectory* correct = correctTrajectory_.Get()) {
            const bool match =
                std::abs(path.Angle() - correctPath_->Angle()) < correctTrajectoryAngleError_ &&
                std::abs(path.Speed() - correctPath_->Speed()) < correctTrajectorySpeedError_;
            Tint(correct, match ? kMatch : kMismatch);
        }
    }
    if (Trajectory* line = currentTrajectory_.Get()) {
        Tint(line, Engine::Color::white());
        line->Draw(path);
    }
    const float power01 = maxPower_ > 0.0f ? power / maxPower_ : 0.0f;
    UpdateAim.Invoke(angle, power01);
    // Redraws made by the per-frame steps pass sound as false; only a pointer move passes true.
    if (setAim) OnSetAim.Invoke(angle, power01, sound);
}

void ShootTrajectory::Update() {
    if (!touch_) return;
    const float dt = world().time().deltaTime();
    // Both steps run per frame, so the aim keeps moving while the pointer rests. Snapping goes
    // first and easing redraws last.
    if (snapping_) SnapStep(dt);
    if (isChangingOrientation_) EasingStep(dt);
}

void ShootTrajectory::SnapStep(float dt) {
    if (!correctPath_) return;
    const float angleRange = tutorialSettings_ ? tutorialSettings_->SnapAngleRange : 0.0f;
    const float powerRange = tutorialSettings_ ? tutorialSettings_->SnapPowerRange : 0.0f;
    // Without tutorial settings both ranges are 0, so only an aim exactly equal to the guide
    // counts as near. Leaving the range sends the value smoothly back towards 0.
    const bool near = std::abs(correctPath_->Speed() - Power) <= powerRange &&
                      std::abs(correctPath_->Angle() - Angle) <= angleRange;
    snappingValue_ = Engine::Mathf::SmoothDamp(snappingValue_, near ? 1.0f : 0.0f, snapVelocity_,
                                               kSnapSmoothTime, Engine::Mathf::Infinity, dt);
    // The pull blends from the raw aim to the guide: at 40 degrees with a guide of 45, f = 0.5
    // shows 42.5. Angle and Power stay untouched, so the pull does not build on itself.
    const float f = std::clamp(snappingValue_, 0.0f, 1.0f);
    modifiedAngle_ = Angle + f * (correctPath_->Angle() - Angle);
    modifiedPower_ = Power + f * (correctPath_->Speed() - Power);
    // Smoothing only creeps up on 1, so the last hundredth is skipped and the exact values are
    // taken.
    if (snappingValue_ > kSnapped) {
        modifiedAngle_ = correctPath_->Angle();
        modifiedPower_ = correctPath_->Speed();
    }
    SetTrajectory(false, touch_);
}

void ShootTrajectory::EasingStep(float dt) {
    chageOrientationTimer_ -= dt;
    // q is the share of time left, and a zero duration gives -1, which finishes at once. Each step
    // covers f of the remaining gap: with 1 second in total and a first step of 0.1, f is 0.1 and
    // an angle going from 50 to 10 moves to 46.
    const float q = chageOrientationTime_ > 0.0f ? chageOrientationTimer_ / chageOrientationTime_ : -1.0f;
    const float f = q < 0.0f ? 1.0f : 1.0f - std::min(q, 1.0f);
    currentChangeOrientationAngle_ += (Angle - currentChangeOrientationAngle_) * f;
    currentChangeOrientationPower_ += (Power - currentChangeOrientationPower_) * f;
    // Cleared before the redraw, so the last one already uses the live or snapped aim.
    if (chageOrientationTimer_ <= 0.0f) isChangingOrientation_ = false;
    SetTrajectory(false, touch_);
}

std::optional<ProjectilePath> ShootTrajectory::OnEndDrag(const Engine::Vector2& /*position*/) {
    if (!touch_) return std::nullopt;
    // A weak drag only hides the line; the press stays in progress until the next one.
    if (!(maxPower_ > 0.0f) || Power / maxPower_ <= kWeakRelease) {
        Show(currentTrajectory_.Get(), false);
        return std::nullopt;
    }
    // The shot limits are narrower than the view limits by default: an aim shown at 75 degrees
    // leaves at 60.
    Angle = std::clamp(Angle, minShotAngle_, maxShotAngle_);
    if (Angle >= -0.1f && Angle <= 0.1f) Angle = 0.1f;
    if (Angle >= 89.9f && Angle <= 90.1f) Angle = 89.9f;
    if (snapping_) {
        Angle = modifiedAngle_;
        Power = modifiedPower_;
    }
    // Applied after snapping, so the eased angle wins here as it does in SetTrajectory. Power
    // follows the easing only if the setting asks for it.
    if (isChangingOrientation_) {
        currentChangeOrientationAngle_ =
            std::clamp(currentChangeOrientationAngle_, minShotAngle_, maxShotAngle_);
        Angle = currentChangeOrientationAngle_;
        if (needToLerpPowerWhenOrientationChanged_) Power = currentChangeOrientationPower_;
    }

    std::optional<ProjectilePath> result;
    // Both differences must be strictly below their limits: with a guide of 45 and a limit of 0.5,
    // 44.6 passes and 44.5 is refused. Unlike a weak release, a refused one still ends the press.
    const bool refused =
        correctPath_ && !(std::abs(Angle - correctPath_->Angle()) < correctTrajectoryAngleError_ &&
                          std::abs(Power - correctPath_->Speed()) < correctTrajectorySpeedError_);
    if (refused) {
        Show(currentTrajectory_.Get(), false);
    } else {
        // The bonus is a percentage of full power, not of this shot's: 10 with maxPower_ 20 adds
        // 2. It comes after the guide test and is left out of the Power that EndAim reports.
        const float extra = balance_ ? balance_->ShootExtraPower() : 0.0f;
        result = ProjectilePath(Angle, Power + maxPower_ * extra * 0.01f, ShootPosition(), 0.0f);
        if (!hideGhostTrajectory_)
            if (Trajectory* ghost = currentGhostTrajectory_.Get()) ghost->Draw(*result);
        Show(currentTrajectory_.Get(), false);
        ChangeArrow.Invoke();
        EndAim.Invoke(ShotData{Angle, Power, snappingValue_ > kSnapped});
        const float h = ScreenSize().y;
        // The start height was already clamped into this band, so the strict comparisons are false
        // just when it sits on an edge, as it does after a press outside the band.
        const bool inCenterBounds =
            h / kBandBottomDivisor < startMousePos_.y && startMousePos_.y < h - h / kBandTopDivisor;
        if (signalBus_) signalBus_->Fire(Signals::DragEnd(aimingDirection_, inCenterBounds));
    }
    touch_ = false;
    // Must follow EndAim, which reports whether the aim had snapped.
    ResetSnapping();
    return result;
}

void ShootTrajectory::SetActiveGhostTrajectory(bool active) {
    Show(currentGhostTrajectory_.Get(), active);
}

void ShootTrajectory::HideLines() {
    Show(currentTrajectory_.Get(), false);
    Show(currentGhostTrajectory_.Get(), false);
}

void ShootTrajectory::SetTutorialTrajectory() {
    // The old pair is hidden before the switch, because later calls reach only the current lines.
    // SetupController would make the normal pair current again.
    Show(currentTrajectory_.Get(), false);
    Show(currentGhostTrajectory_.Get(), false);
    currentTrajectory_ = tutorialTrajectory_;
    currentGhostTrajectory_ = tutorialGhostTrajectory_;
}

void ShootTrajectory::ShowCorrectTrajectoryToPoint(const Engine::Vector3& point, bool hideGhostTrajectory) {
    snapping_ = true;
    hideGhostTrajectory_ = hideGhostTrajectory;
    // Built from the shoot position at this moment; a later UpdateUnitsMiddlePoint does not move
    // the guide, so the middle point has to be set first.
    correctPath_ = ProjectilePath(ShootPosition(), point, 45.0f);
    if (Trajectory* correct = correctTrajectory_.Get()) {
        Show(correct, true);
        correct->Draw(*correctPath_);
    }
}

void ShootTrajectory::HideCorrectTrajectory() {
    Show(correctTrajectory_.Get(), false);
    if (Trajectory* line = currentTrajectory_.Get()) Tint(line, Engine::Color::white());
    // Dropping the path also lifts the refusal test in OnEndDrag. It is cleared together with
    // snapping_, just as ShowCorrectTrajectoryToPoint sets both.
    correctPath_.reset();
    snapping_ = false;
}

void ShootTrajectory::ResetSnapping() {
    snappingValue_ = 0.0f;
    modifiedPower_ = 0.0f;
    modifiedAngle_ = 0.0f;
}

void ShootTrajectory::OnDisable() {
    Show(currentGhostTrajectory_.Get(), false);
}

}  // namespace Bowfolk
