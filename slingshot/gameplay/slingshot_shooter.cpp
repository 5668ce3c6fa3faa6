/*
 * Turns pointer gestures into a launch and then into steering, moving through the states Ready,
 * Aiming, Flying and Finished. StartUp subscribes to the input events; a drag in Ready aims, with
 * UpdateAim rebuilding CurrentShot_ on each movement, and its release either resets the attempt,
 * asks for a ticket or calls Launch. A new drag in flight steers the stuntman until it is
 * released. LateUpdate carries on what must change while the finger rests. The stuntman's finished
 * signal ends the flight, and ResetAttempt returns to Ready.
 */
#include "slingshot/gameplay/slingshot_shooter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owner.h"
#include "engine/routines/routine.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "slingshot/contracts/i_slingshot_game_statistics.h"
#include "slingshot/contracts/i_slingshot_level_area.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_ballistics.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_launch_balance_calculator.h"
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

namespace {

using Engine::Vector2;
using Engine::Vector3;

// In effect a test for zero: anything larger than the smallest positive float passes.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Guards the gesture handlers, since one NaN or infinite coordinate would spread into the drag,
// the angle and the shot.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The shot turned to the given angle; an invalid shot stays as it is.
SlingshotShotData WithAimAngle(const SlingshotShotData& shot, float angle) {
    if (!shot.IsValid()) return shot;
    const float radians = angle * Engine::Mathf::Deg2Rad;
    // Speed is kept and only the direction changes, in the x-y plane: 60 degrees at speed 10 gives
    // about (5, 8.66, 0). Pull and power are carried over unchanged.
    const Vector3 velocity = Vector3(std::cos(radians), std::sin(radians), 0.0f) * shot.Speed();
    return SlingshotShotData(shot.Origin(), velocity, shot.PullVector(), shot.Speed(), angle, shot.Pull01(),
                             shot.Power01(), shot.Gravity());
}

// Waits one frame so every scene object has been injected, then takes input.
Engine::Routine StartUpNextFrame(Engine::Ref<SlingshotShooter> shooter, void (SlingshotShooter::*startUp)()) {
    co_await Engine::NextFrame{};
    // The shooter may have been destroyed during the wait, so the reference is resolved again
    // instead of holding a raw pointer across the suspension.
    if (SlingshotShooter* self = shooter.Get()) (self->*startUp)();
}

}  // namespace

// Each service fetched with TryGet may be absent, so the methods below check for null and fall
// back. The new set is built aside and replaces the old one as a whole.
void SlingshotShooter::Inject(Engine::Injector& injector) {
    Services s;
    s.LevelParentProvider = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.InputService = injector.TryGet<ISlingshotInputService>();
    s.Settings = injector.TryGet<SlingshotGameSettings>();
    s.Upgrades = injector.TryGet<ISlingshotUpgradesService>();
    s.SignalBus = &injector.container().signalBus();
    s.Statistics = injector.TryGet<ISlingshotGameStatistics>();
    s.LevelProvider = injector.TryGet<ISlingshotLevelProvider>();
    s.TicketsPass = injector.TryGet<ISlingshotTicketsPass>();
    s.FlightControl = injector.TryGet<SlingshotFlightControlService>();
    services_ = std::move(s);
    MonoProvided::Inject(injector);
}

void SlingshotShooter::Use(Services services) {
    services_ = std::move(services);
}

void SlingshotShooter::SetTrajectories(SlingshotShootTrajectory* trajectory,
                                       SlingshotShootTrajectory* previous) {
    trajectory_ = trajectory;
    previousTrajectory_ = previous;
}

void SlingshotShooter::Visit(Engine::FieldVisitor& v) {
    v.Field("trajectory", trajectory_);
    v.Field("previousTrajectory", previousTrajectory_);
}

void SlingshotShooter::Start() {
    (void)Engine::StartCoroutine(
        *this, StartUpNextFrame(Engine::Ref<SlingshotShooter>(this), &SlingshotShooter::StartUp));
}

// Runs one frame after Start. Input is declared ready last, once the handlers are connected and
// the attempt has been reset.
void SlingshotShooter::StartUp() {
    const Engine::Owner owner(*this);
    if (ISlingshotInputService* input = services_.InputService.get()) {
        subscriptions_.push_back(input->OnBeginDragEvent().Subscribe(
            owner.Bind([this](const SlingshotPointerData& p) { HandleBeginDrag(p); })));
        subscriptions_.push_back(input->OnDragEvent().Subscribe(
            owner.Bind([this](const SlingshotPointerData& p) { HandleDrag(p); })));
        subscriptions_.push_back(input->OnEndDragEvent().Subscribe(
            owner.Bind([this](const SlingshotPointerData& p) { HandleEndDrag(p); })));
        subscriptions_.push_back(
            input->OnCancelDragEvent().Subscribe(owner.Bind([this] { HandleCancelDrag(); })));
    }
    if (services_.SignalBus)
        subscriptions_.push_back(services_.SignalBus->Subscribe<SlingshotStuntmanFinished>(
            owner.Bind([this](const SlingshotStuntmanFinished&) { HandleStuntmanFinished(); })));
    ResetAttempt();
    IsInputReady_ = true;
}

void SlingshotShooter::OnDestroy() {
    // The handlers capture this, so the subscriptions are dropped before the object goes away.
    subscriptions_.clear();
}

// --- what the shooter reads through the live level area

ISlingshotLevelAreaParent* SlingshotShooter::LevelParent() const {
    return services_.LevelParentProvider ? services_.LevelParentProvider->instance() : nullptr;
}

// Looked up on each call and not cached, so a level swapped in later is picked up. Callers must
// expect null while no level is live.
ISlingshotLevelArea* SlingshotShooter::LiveArea() const {
    ISlingshotLevelAreaParent* parent = LevelParent();
    return parent ? parent->LiveArea() : nullptr;
}

SlingshotStuntman* SlingshotShooter::Stuntman() const {
    ISlingshotLevelArea* area = LiveArea();
    return area ? area->LevelStuntman() : nullptr;
}

// Falls back to the world origin without a live area.
Vector3 SlingshotShooter::LaunchPosition() const {
    const ISlingshotLevelArea* area = LiveArea();
    return area ? area->LaunchPoint() : Vector3{};
}

float SlingshotShooter::DistanceTravelled() const {
    const SlingshotStuntman* stuntman = Stuntman();
    if (!stuntman) return 0.0f;
    const float offset = services_.Settings ? services_.Settings->DistanceMeasurementForwardOffset() : 0.0f;
    // Measures along x alone and never goes negative: launched at x 2, now at x 10 with an offset
    // of 0.5, the distance is 8.5.
    return std::max(0.0f, stuntman->FollowPosition().x + offset - LaunchPosition().x);
}

int SlingshotShooter::ScreenWidth() const {
    return world().GetOrCreateSystem<Engine::Input>().screenWidth();
}

int SlingshotShooter::ScreenHeight() const {
    return world().GetOrCreateSystem<Engine::Input>().screenHeight();
}

int64_t SlingshotShooter::FrameNumber() const {
    return world().time().frameCount();
}

// --- feedback

void SlingshotShooter::LoadFeedback() {
    // Loaded on first use and then kept. Without settings the flag stays false, so a later call
    // can still load.
    if (feedbackLoaded_ || !services_.Settings) return;
    feedbackLoaded_ = true;
    const SlingshotGameSettings& s = *services_.Settings;
    aimStartSfx_ = Bowfolk::LoadSettingsSound(world(), s.AimStartSfx());
    launchSfx_ = Bowfolk::LoadSettingsSound(world(), s.LaunchSfx());
    aimTaptics_ = Bowfolk::LoadSettingsTaptic(world(), s.AimTaptics(), "SlingshotShooter");
    launchTaptics_ = Bowfolk::LoadSettingsTaptic(world(), s.LaunchTaptics(), "SlingshotShooter");
}

void SlingshotShooter::PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound) {
    if (!sound) return;
    if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(sound);
}

void SlingshotShooter::PlayTaptic(const std::shared_ptr<const Bowfolk::TapticSettings>& taptic) {
    if (!taptic) return;
    if (Bowfolk::TapticManager* taptics = Bowfolk::TapticManager::Instance(world())) taptics->Play(taptic);
}

// --- attempts

void SlingshotShooter::SetState(SlingshotShooterState state) {
    // Setting the current state again raises no event. Otherwise the state is stored before the
    // event, so listeners already read the new value.
    if (state == State_) return;
    State_ = state;
    OnStateChanged_.Invoke(state);
}

// Clears everything that belongs to one attempt: pointers, aim, previews and steering. LastShot_
// is left alone on purpose of the next aim, which shows it as the previous trajectory.
void SlingshotShooter::ResetAttempt() {
    HasUsedFlightControl_ = false;
    activePointerId_ = NoPointer;
    activeFlightPointerId_ = NoPointer;
    CurrentShot_ = SlingshotShotData::Invalid(LaunchPosition());
    previousAimPull01_ = 0.0f;
    lastAimDragFrame_ = -1;
    aimingDirection_ = 0;
    isChangingAimDirection_ = false;
    aimDirectionChangeElapsed_ = 0.0f;
    currentAimAngle_ = 0.0f;
    if (SlingshotShootTrajectory* trajectory = trajectory_.Get()) trajectory->Hide();
    if (SlingshotShootTrajectory* previous = previousTrajectory_.Get()) previous->Hide();
    if (SlingshotStuntman* stuntman = Stuntman()) {
        stuntman->SetFlightControl(0.0f, 0.0f);
        stuntman->Prepare(LaunchPosition());
    }
    // Comes last, so listeners to the change find the attempt already cleared and the stuntman
    // prepared.
    SetState(SlingshotShooterState::Ready);
}

bool SlingshotShooter::TryActivateJetpack() {
    SlingshotStuntman* stuntman = Stuntman();
    // Both states are tested because this one stays Flying until the finished signal arrives,
    // while the stuntman's own state may already have moved on.
    if (State_ != SlingshotShooterState::Flying || !stuntman ||
        stuntman->State() != SlingshotStuntmanState::Flying)
        return false;
    return stuntman->TryActivateJetpack();
}

SlingshotTrajectoryPredictionResult SlingshotShooter::PredictShot(const SlingshotShotData& shot,
                                                                  std::vector<Vector3>* points, float step,
                                                                  int maxPoints) const {
    return SlingshotTrajectoryPrediction::Predict(shot, services_.Settings.get(), Stuntman(), points, step,
                                                  maxPoints);
}

// --- gestures

Vector2 SlingshotShooter::GetAimDragStartScreenPosition(Vector2 pointerPosition) const {
    // Pulls are measured from the horizontal centre of the screen, not from the touch, with the
    // height kept inside a middle band. On a 900 pixel high screen the band runs from 200 to about
    // 643, so a touch at height 100 starts from 200. On a 1000 pixel wide screen a touch at x 300
    // already counts as a pull of 200 to the left.
    const float width = static_cast<float>(ScreenWidth());
    const float height = static_cast<float>(ScreenHeight());
    float y = pointerPosition.y;
    const float low = height / 4.5f;
    const float high = height - height / 3.5f;
    if (y < low)
        y = low;
    else if (y > high)
        y = high;
    return {width * 0.5f, y};
}

// The state decides what the finger does: in Ready it starts aiming, in Flying it starts steering.
// In other states, or while another finger steers, the touch is ignored.
void SlingshotShooter::HandleBeginDrag(const SlingshotPointerData& pointer) {
    const Vector2 position = pointer.ScreenPosition();
    if (!Finite(position)) return;
    if (State_ == SlingshotShooterState::Ready) {
        SlingshotStuntman* stuntman = Stuntman();
        if (!stuntman) return;
        dragStartScreenPosition_ = GetAimDragStartScreenPosition(position);
        // The raw touch, not the clamped start, because vibrations count real finger travel.
        lastAimHapticPointerPosition_ = position;
        activePointerId_ = pointer.PointerId();
        previousAimPull01_ = 0.0f;
        lastAimDragFrame_ = FrameNumber();
        aimingDirection_ = 0;
        isChangingAimDirection_ = false;
        aimDirectionChangeElapsed_ = 0.0f;
        currentAimAngle_ = 0.0f;
        stuntman->SetAimPose(SlingshotShotData::Invalid(LaunchPosition()), 0.0f);
        SetState(SlingshotShooterState::Aiming);
        LoadFeedback();
        PlaySound(aimStartSfx_);
        ShowPreviousTrajectory();
        return;
    }
    // The first steering finger keeps control until it is released, cancelled or the flight ends.
    if (State_ == SlingshotShooterState::Flying && activeFlightPointerId_ == NoPointer) {
        SlingshotStuntman* stuntman = Stuntman();
        if (!stuntman || stuntman->State() != SlingshotStuntmanState::Flying) return;
        flightDragStartScreenPosition_ = position;
        flightDragScreenPosition_ = position;
        flightCamera_ = Engine::Camera::main(world());
        activeFlightPointerId_ = pointer.PointerId();
        OnFlightControlDragStarted_.Invoke();
        stuntman->SetFlightControl(0.0f, 0.0f);
    }
}

void SlingshotShooter::ShowPreviousTrajectory() {
    SlingshotShootTrajectory* previous = previousTrajectory_.Get();
    if (!previous) return;
    // LastShot_ is written by Launch, so before the first launch there may be nothing valid to
    // show.
    if (LastShot_.IsValid() && services_.Settings)
        previous->Show(LastShot_, services_.Settings->TrajectoryPreviousAlpha());
    else
        previous->Hide();
}

void SlingshotShooter::HandleDrag(const SlingshotPointerData& pointer) {
    const Vector2 position = pointer.ScreenPosition();
    if (!Finite(position)) return;
    // Only the finger that started the gesture may continue it. The extra NoPointer test stops an
    // event that carries that very id from matching an idle slot.
    if (State_ == SlingshotShooterState::Flying && pointer.PointerId() == activeFlightPointerId_ &&
        activeFlightPointerId_ != NoPointer) {
        UpdateFlightControl(position);
        return;
    }
    if (State_ != SlingshotShooterState::Aiming || pointer.PointerId() != activePointerId_ ||
        activePointerId_ == NoPointer)
        return;
    UpdateAim(position);
    // One vibration per stretch of finger travel, however many drag events it takes.
    const float threshold =
        std::max(8.0f, static_cast<float>(ScreenWidth()) * AimHapticMovementThresholdScreenFraction);
    // At least 8 pixels, or a fraction of the screen width if that is more. The reference point
    // moves only when the threshold is reached, so slow movement adds up across events.
    if ((position - lastAimHapticPointerPosition_).magnitude() >= threshold) {
        LoadFeedback();
        PlayTaptic(aimTaptics_);
        lastAimHapticPointerPosition_ = position;
    }
    // Tells LateUpdate that the finger moved this frame, so it leaves the stuntman's aiming motion
    // running.
    lastAimDragFrame_ = FrameNumber();
}

float SlingshotShooter::GetPullNormalized(Vector2 drag) const {
    // Without settings, or with a maximum of zero, every pull counts as none. With a maximum of
    // 300 pixels, a drag of 150 gives 0.5 and one of 400 gives 1.
    const float maxPull = services_.Settings ? services_.Settings->MaxScreenPullDistance() : 0.0f;
    if (maxPull <= kEpsilon) return 0.0f;
    return std::clamp(drag.magnitude() / maxPull, 0.0f, 1.0f);
}

// Keeps which side the pull is on: -1 for left, 1 for right, 0 while undecided. A purely vertical
// drag counts as left.
void SlingshotShooter::UpdateAimingDirection(Vector2 drag, float pull01) {
    const int side = drag.x <= 0.0f ? -1 : 1;
    // The first decision waits for a long enough pull, so jitter near the start does not pick a
    // side. It needs no blend, unlike a later change.
    if (aimingDirection_ == 0) {
        if (services_.Settings && pull01 >= services_.Settings->AimDirectionDecisionThreshold())
            aimingDirection_ = side;
        return;
    }
    if (side == aimingDirection_) return;
    aimingDirection_ = side;
    isChangingAimDirection_ = true;
    aimDirectionChangeElapsed_ = 0.0f;
    // Called before UpdateAim rebuilds the shot, so this is still the angle last shown. A second
    // change of side during a blend therefore continues from there without a jump.
    aimDirectionChangeStartAngle_ = CurrentShot_.IsValid() ? CurrentShot_.Angle() : currentAimAngle_;
}

float SlingshotShooter::GetAimAngle(Vector2 drag) const {
    // A left pull launches opposite to the finger's height, a right pull along with it: drags
    // (-100, -100) and (100, 100) both give 45 degrees. While the side is undecided the left rule
    // applies. The absolute x keeps the angle between -90 and 90, so both sides launch towards
    // positive x.
    const float y = aimingDirection_ == 1 ? drag.y : -drag.y;
    float angle = std::atan2(y, std::abs(drag.x)) * Engine::Mathf::Rad2Deg;
    if (services_.Settings) {
        const float low = services_.Settings->MinLaunchAngle();
        const float high = services_.Settings->MaxLaunchAngle();
        if (angle < low)
            angle = low;
        else if (angle > high)
            angle = high;
    }
    return angle;
}

// Gives the direction in which the pull changes, not its size: -1 while it grows, 1 while it
// shrinks. From 0.40 to 0.50 with a dead zone of 0.02 the result is -1; a change inside the dead
// zone gives 0.
float SlingshotShooter::GetAimingNormalized(float pull01) const {
    const float deadZone = services_.Settings ? services_.Settings->AimAnimationPullDeltaDeadZone() : 0.0f;
    const float delta = pull01 - previousAimPull01_;
    if (delta > deadZone) return -1.0f;
    if (delta < -deadZone) return 1.0f;
    return 0.0f;
}

void SlingshotShooter::UpdateAim(Vector2 screenPosition) {
    if (!services_.Settings) return;
    const SlingshotGameSettings& settings = *services_.Settings;
    const Vector2 drag = screenPosition - dragStartScreenPosition_;
    const float pull01 = GetPullNormalized(drag);
    // Must run before GetAimAngle, which reads the side decided here.
    UpdateAimingDirection(drag, pull01);
    const float angle = GetAimAngle(drag);
    // Refreshed on each drag even during a blend, so the blend heads for where the finger is now.
    // The current angle is then left to UpdateAimDirectionTransition.
    aimDirectionChangeTargetAngle_ = angle;
    if (!isChangingAimDirection_) currentAimAngle_ = angle;
    const float launchForce =
        services_.Upgrades ? services_.Upgrades->DistanceBonusFor(SlingshotUpgradeType::LaunchForce) : 0.0f;
    const float aerodynamics =
        services_.Upgrades ? services_.Upgrades->DistanceBonusFor(SlingshotUpgradeType::Aerodynamics) : 0.0f;
    const float maxSpeed =
        SlingshotLaunchBalanceCalculator::Calculate(settings, launchForce, aerodynamics).MaxLaunchSpeed();
    // The shot's own angle is replaced by the current aim angle, which may be clamped or halfway
    // through a blend.
    CurrentShot_ = WithAimAngle(SlingshotBallistics::CreateShot(LaunchPosition(), drag, settings, maxSpeed),
                                currentAimAngle_);
    if (SlingshotStuntman* stuntman = Stuntman())
        stuntman->SetAimPose(CurrentShot_, GetAimingNormalized(pull01));
    // Stored after the pose is set, because GetAimingNormalized compares the new pull with the old
    // one.
    previousAimPull01_ = pull01;
    SlingshotShootTrajectory* trajectory = trajectory_.Get();
    if (CurrentShot_.IsValid()) {
        if (trajectory) trajectory->Show(CurrentShot_, 1.0f);
        OnAimUpdated_.Invoke(CurrentShot_);
    } else if (trajectory) {
        trajectory->Hide();
    }
}

// Blends the angle after the pull changes sides. It is driven by time from LateUpdate, so it also
// advances while the finger is still.
void SlingshotShooter::UpdateAimDirectionTransition() {
    if (State_ != SlingshotShooterState::Aiming || !isChangingAimDirection_) return;
    const float time = services_.Settings ? services_.Settings->AimDirectionChangeTime() : 0.0f;
    if (time <= kEpsilon) {
        currentAimAngle_ = aimDirectionChangeTargetAngle_;
        isChangingAimDirection_ = false;
    } else {
        // Linear in time: from 30 to 60 degrees over 0.2 seconds, 0.05 seconds in gives t 0.25 and
        // an angle of 37.5.
        aimDirectionChangeElapsed_ += world().time().deltaTime();
        const float t = std::clamp(aimDirectionChangeElapsed_ / time, 0.0f, 1.0f);
        currentAimAngle_ = aimDirectionChangeStartAngle_ +
                           (aimDirectionChangeTargetAngle_ - aimDirectionChangeStartAngle_) * t;
        isChangingAimDirection_ = aimDirectionChangeElapsed_ < time;
    }
    // The angle advances even without a valid shot, so the next UpdateAim picks up the blend at
    // the right place.
    if (!CurrentShot_.IsValid()) return;
    CurrentShot_ = WithAimAngle(CurrentShot_, currentAimAngle_);
    if (SlingshotShootTrajectory* trajectory = trajectory_.Get()) trajectory->Show(CurrentShot_, 1.0f);
    OnAimUpdated_.Invoke(CurrentShot_);
}

void SlingshotShooter::LateUpdate() {
    UpdateAimDirectionTransition();
    // Repeated with the last finger position because the flight direction and the camera view can
    // change under a resting finger, and the steering axis depends on both.
    if (State_ == SlingshotShooterState::Flying && activeFlightPointerId_ != NoPointer)
        UpdateFlightControl(flightDragScreenPosition_);
    // No drag arrived this frame, so the aiming motion is set to rest; otherwise the last 1 or -1
    // would stay in force.
    if (State_ == SlingshotShooterState::Aiming && activePointerId_ != NoPointer &&
        lastAimDragFrame_ != FrameNumber())
        if (SlingshotStuntman* stuntman = Stuntman()) stuntman->SetAimingNormalized(0.0f);
}

// --- steering

Vector2 SlingshotShooter::GetFlightControlAxis(const Engine::Camera* camera, Vector3 p, Vector3 v) const {
    // Finds the screen direction that means positive steering: at right angles to the flight as
    // seen by the camera, on the side that is up in the world. A zero vector means no axis can be
    // found, and UpdateFlightControl then steers by 0.
    if (!camera || v.sqrMagnitude() <= kEpsilon) return {};
    const Vector3 s0 = camera->WorldToScreenPoint(p);
    const Vector3 direction = v.magnitude() > 1e-5f ? v.normalized() : Vector3{};
    const Vector3 s1 = camera->WorldToScreenPoint(p + direction);
    // A point at or behind the camera plane has no usable screen position.
    if (s0.z <= 0.0f) return {};
    const Vector2 along(s1.x - s0.x, s1.y - s0.y);
    if (along.sqrMagnitude() <= kEpsilon) return {};
    const Vector2 n = along.normalized();
    // A quarter turn of the flight's screen direction: flying right, (1, 0), gives up, (0, 1).
    const Vector2 a(-n.y, n.x);
    Vector3 w = Vector3(-v.y, v.x, 0.0f).normalized();
    // The world-space perpendicular is turned to point upwards, then projected. If it falls on the
    // other side of the screen axis, that axis is flipped, so steering keeps its meaning whichever
    // way the stuntman flies across the view.
    if (w.y < 0.0f) w = w * -1.0f;
    const Vector3 s2 = camera->WorldToScreenPoint(p + w);
    const float side = a.x * (s2.x - s0.x) + a.y * (s2.y - s0.y);
    return side < 0.0f ? Vector2(-a.x, -a.y) : a;
}

void SlingshotShooter::UpdateFlightControl(Vector2 screenPosition) {
    flightDragScreenPosition_ = screenPosition;
    // The camera found at the start of the drag may be gone by now, so the main one is looked up
    // again.
    if (!flightCamera_.Get()) flightCamera_ = Engine::Camera::main(world());
    SlingshotStuntman* stuntman = Stuntman();
    if (!stuntman || !services_.Settings) return;
    const SlingshotGameSettings& settings = *services_.Settings;
    const Vector2 axis =
        GetFlightControlAxis(flightCamera_.Get(), stuntman->FollowPosition(), stuntman->FlightVelocity());
    const Vector2 drag = screenPosition - flightDragStartScreenPosition_;
    const float d = settings.FlightControlScreenDistance();
    // Engagement grows with the drag's length in any direction, while steering counts only the
    // part along the axis. With a distance of 200 and the axis pointing up, a drag of (0, 100)
    // gives 0.5 for both, and (100, 0) gives engagement 0.5 but steering 0. The lower bound of 1
    // prevents division by zero.
    const float engagement = std::clamp(drag.magnitude() / std::max(1.0f, d), 0.0f, 1.0f);
    float steering = 0.0f;
    const float length = drag.magnitude();
    if (length > kEpsilon && axis.sqrMagnitude() > kEpsilon) {
        const float along = drag.x * axis.x + drag.y * axis.y;
        // The ratio tells how closely the drag follows the axis: (30, 40) against an upward axis
        // gives 40 / 50 = 0.8. Drags too far across it do not steer.
        if (std::abs(along) / length >= settings.FlightControlMinimumVerticalIntent())
            steering = std::clamp(along / std::max(1.0f, d), -1.0f, 1.0f);
    }
    stuntman->SetFlightControl(steering, engagement);
    const SlingshotFlightControlService* control = services_.FlightControl.get();
    // Set once the service reports active, non-zero control, so a drag alone is not enough. It
    // stays set until ResetAttempt.
    if (control && control->IsActive() && std::abs(control->Control()) > kEpsilon)
        HasUsedFlightControl_ = true;
}

// --- release

void SlingshotShooter::HandleEndDrag(const SlingshotPointerData& pointer) {
    if (State_ == SlingshotShooterState::Flying && pointer.PointerId() == activeFlightPointerId_ &&
        activeFlightPointerId_ != NoPointer) {
        activeFlightPointerId_ = NoPointer;
        if (SlingshotStuntman* stuntman = Stuntman()) stuntman->SetFlightControl(0.0f, 0.0f);
        return;
    }
    if (State_ != SlingshotShooterState::Aiming || pointer.PointerId() != activePointerId_ ||
        activePointerId_ == NoPointer)
        return;
    // The release may lie beyond the last drag event, so the shot is rebuilt from the final
    // position before it is judged.
    if (Finite(pointer.ScreenPosition())) UpdateAim(pointer.ScreenPosition());
    activePointerId_ = NoPointer;
    const float minPower = services_.Settings ? services_.Settings->MinShotPowerNormalized() : 0.0f;
    // A power exactly at the minimum is cancelled too: with a minimum of 0.1 the pull must exceed
    // 0.1.
    if (!CurrentShot_.IsValid() || CurrentShot_.Power01() <= minPower || !Stuntman()) {
        // Too weak a pull (or a level gone meanwhile) cancels the attempt; no ticket is spent.
        ResetAttempt();
        return;
    }
    // The last check before Launch, so a ticket is not spent on a pull that was refused above. A
    // missing ticket service counts as having no ticket.
    if (!services_.TicketsPass || !services_.TicketsPass->TrySpendTicket()) {
        // Stays in Aiming with the preview until the flow resets or confirms the attempt.
        if (services_.SignalBus) services_.SignalBus->Fire<SlingshotTicketOfferRequested>();
        return;
    }
    Launch();
}

// Needs a live stuntman, which is used here without a null check; HandleEndDrag tests for one
// beforehand.
void SlingshotShooter::Launch() {
    SlingshotStuntman* stuntman = Stuntman();
    if (SlingshotShootTrajectory* trajectory = trajectory_.Get()) trajectory->Hide();
    LastShot_ = CurrentShot_;
    if (SlingshotShootTrajectory* previous = previousTrajectory_.Get()) previous->Hide();
    LoadFeedback();
    PlaySound(launchSfx_);
    PlayTaptic(launchTaptics_);
    stuntman->Launch(CurrentShot_);
    // Raised while State_ still holds its earlier value; listeners that need Flying should wait
    // for the state event that follows.
    OnLaunched_.Invoke(CurrentShot_);
    SetState(SlingshotShooterState::Flying);

    // Without a level provider the attempt counts towards level 1.
    const int levelNumber = services_.LevelProvider ? services_.LevelProvider->CurrentLevelNumber() : 1;
    if (!services_.Statistics) {
        Engine::Log::Error("[SlingshotShooter] No attempt statistics; the attempt is not counted");
    } else if (levelNumber < 1) {
        // The statistics refuse levels below 1; the launch goes on uncounted.
        Engine::Log::Error("[SlingshotShooter] The attempt on level {} is not counted: levels count from 1",
                           levelNumber);
    } else {
        // Registered before the totals are read below, so the launch signal can include this
        // attempt in its counts.
        services_.Statistics->RegisterAttempt(levelNumber);
    }
    const ISlingshotLevelArea* area = LiveArea();
    const std::string levelName = area ? area->AnalyticsName() : std::string();
    const float levelDistance = area ? area->LevelDistance() : 0.0f;
    const int totalAttempts = services_.Statistics ? services_.Statistics->TotalAttempts() : 0;
    const int attempts = services_.Statistics ? services_.Statistics->GetAttempts(levelNumber) : 0;
    // Sent even when there is no live area or no statistics; the name is then empty and the
    // numbers fall back to 0.
    if (services_.SignalBus)
        services_.SignalBus->Fire(SlingshotStuntmanLaunched(levelNumber, levelName,
                                                            area ? area->AnalyticsLoop() : 0, totalAttempts,
                                                            attempts, levelDistance));
}

// The event names no pointer, so it ends whichever gesture is running. Cancelling an aim resets
// the whole attempt, while cancelling a steering drag only returns the controls to neutral and the
// flight goes on.
void SlingshotShooter::HandleCancelDrag() {
    if (State_ == SlingshotShooterState::Aiming) {
        ResetAttempt();
        return;
    }
    if (activeFlightPointerId_ != NoPointer) {
        activeFlightPointerId_ = NoPointer;
        if (SlingshotStuntman* stuntman = Stuntman()) stuntman->SetFlightControl(0.0f, 0.0f);
    }
}

void SlingshotShooter::HandleStuntmanFinished() {
    // A signal outside a flight is ignored, so a repeated one cannot report the same shot as
    // settled twice.
    if (State_ != SlingshotShooterState::Flying) return;
    activeFlightPointerId_ = NoPointer;
    if (SlingshotStuntman* stuntman = Stuntman()) stuntman->SetFlightControl(0.0f, 0.0f);
    // The state changes before the settled signal, so its receivers already see Finished. New
    // drags do nothing from here until ResetAttempt brings back Ready.
    SetState(SlingshotShooterState::Finished);
    if (services_.SignalBus) services_.SignalBus->Fire<SlingshotShotSettled>();
}

}  // namespace SlingshotGame
