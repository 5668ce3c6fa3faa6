/*
 * Runs two linked timers: the access, measured against the UTC clock and saved, and the boost
 * charge of one flight, drained by frame time and not saved. Grant sets the expiry, and
 * AccessRemainingDuration is the one place that judges it, so asking for access can also end it
 * and schedule a save. TryActivate needs running access and spends the flight's single boost;
 * ResetForShot makes it available again. Tick(float) drains the boost, while Tick() announces the
 * access countdown.
 */
#include "slingshot/services/slingshot_jetpack_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace SlingshotGame::Services {

namespace {

constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();
constexpr int64_t kToleranceTicks =
    int64_t{SlingshotJetpackService::ClockRollbackToleranceSeconds} * Engine::kTicksPerSecond;

// Saved ticks may be anything a tampered file holds, so every sum saturates.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    // Two numbers can overflow only when they share a sign, so the sign of b alone tells which end
    // was passed.
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxTicks : kMinTicks;
    return sum;
}

int64_t SecondsToTicks(double seconds) {
    const double ticks = seconds * static_cast<double>(Engine::kTicksPerSecond);
    // As a double the int64 maximum rounds up to 2 to the power of 63, so >= also stops the first
    // value the cast could not hold. There is no lower limit because Grant passes only positive
    // seconds.
    if (ticks >= static_cast<double>(kMaxTicks)) return kMaxTicks;
    return static_cast<int64_t>(ticks);
}

// Whole seconds, rounded up, held to the int range.
int CeilSeconds(float seconds) {
    const double up = std::ceil(static_cast<double>(seconds));
    // Written as a negated comparison so that NaN lands here too and never reaches the cast.
    // Otherwise 0.2 becomes 1, so a countdown shows 0 only once nothing is left, and -3 becomes 0.
    if (!(up < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return std::max(0, static_cast<int>(up));
}

}  // namespace

void SlingshotJetpackService::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    settings_ = injector.TryGet<Settings>();
    std::shared_ptr<Engine::IClock> clock;
    if (auto world = injector.TryGet<Engine::World>()) clock = world->sharedClock();
    // The function holds its own shared pointer to the clock. Without a world the time reads as 0.
    utcNow_ = [clock] { return clock ? clock->UtcNowTicks() : 0; };
}

void SlingshotJetpackService::Use(std::shared_ptr<Settings> settings, UtcTicks utcNow) {
    settings_ = std::move(settings);
    utcNow_ = std::move(utcNow);
}

const SlingshotJetpackUpgradeSetup* SlingshotJetpackService::Setup() const {
    const std::shared_ptr<SlingshotUpgradesSettings> settings = settings_ ? settings_->S() : nullptr;
    // Only settings that exist but lack the setup are reported; settings that are absent give null
    // silently.
    if (settings && !settings->HasJetpackSetup) {
        if (!missingSetupReported_)
            Engine::Log::Error(
                "[SlingshotJetpackService] The upgrades' settings have no jetpack setup; there is no jetpack");
        missingSetupReported_ = true;
        return nullptr;
    }
    return settings ? &settings->Jetpack : nullptr;
}

int64_t SlingshotJetpackService::UtcNow() const {
    return utcNow_ ? utcNow_() : 0;
}

float SlingshotJetpackService::TotalDuration() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->Duration : 0.0f;
}
float SlingshotJetpackService::FreeAccessDuration() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->FreeAccessDuration : 0.0f;
}
float SlingshotJetpackService::RewardedAccessDuration() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->RewardedAccessDuration : 0.0f;
}
float SlingshotJetpackService::Distance() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->Distance : 0.0f;
}
// Without a setup the durations and the distance read as 0, but this and the following flight
// values fall back to usable numbers. CanActivate refuses a boost then anyway.
float SlingshotJetpackService::BoostAngle() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->BoostAngle : 20.0f;
}
float SlingshotJetpackService::MaxHorizontalSpeed() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->MaxHorizontalSpeed : 100.0f;
}
float SlingshotJetpackService::RecoveryDuration() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->RecoveryDuration : 0.5f;
}
float SlingshotJetpackService::MaxFallSpeed() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->MaxFallSpeed : 25.0f;
}
float SlingshotJetpackService::MinimumUpwardSpeed() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->MinimumUpwardSpeed : 5.0f;
}
float SlingshotJetpackService::TransitionPercent() const {
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup ? setup->TransitionPercent : 0.15f;
}

float SlingshotJetpackService::AccessRemainingDuration() {
    if (accessExpiresAtUtcTicks_ <= 0) return 0.0f;
    const int64_t now = UtcNow();
    // With the last moment seen at 100 s, a clock at 95 s still passes and one at 94 s ends the
    // access. A value below 1 means no moment was recorded, so there is nothing to compare with.
    if (accessLastObservedUtcTicks_ >= 1 &&
        now < SaturatingAdd(accessLastObservedUtcTicks_, -kToleranceTicks)) {
        Engine::Log::Warning("[SlingshotJetpackService] The clock went back behind the access; it ends");
        InvalidateAccess();
        return 0.0f;
    }
    // Negating the int64 minimum would overflow, so the maximum stands in for it.
    const int64_t left = SaturatingAdd(accessExpiresAtUtcTicks_, now == kMinTicks ? kMaxTicks : -now);
    if (left <= 0) {
        InvalidateAccess();
        return 0.0f;
    }
    const double seconds = static_cast<double>(left) / static_cast<double>(Engine::kTicksPerSecond);
    if (accessLastObservedUtcTicks_ < 1) {
        // Older saves hold no observation: an expiry further ahead than any grant sets is refused.
        const double longest = std::max(FreeAccessDuration(), RewardedAccessDuration());
        // With grants of 60 s and 300 s, up to 305 s ahead is accepted. When neither duration is
        // above 0 there is no measure, and the check is left out.
        if (longest > 0.0 && seconds > longest + ClockRollbackToleranceSeconds) {
            Engine::Log::Warning(
                "[SlingshotJetpackService] The stored access ends {:.0f} s ahead, more than any grant; it is "
                "refused",
                seconds);
            InvalidateAccess();
            return 0.0f;
        }
    }
    // Kept with the next save of the document, not saved on its own.
    accessLastObservedUtcTicks_ = std::max(accessLastObservedUtcTicks_, now);
    return static_cast<float>(seconds);
}

void SlingshotJetpackService::InvalidateAccess() {
    accessExpiresAtUtcTicks_ = 0;
    accessLastObservedUtcTicks_ = 0;
    // CeilSeconds never gives -1, so the next Tick() sees a change and announces the end. This
    // method raises no event itself, as it runs inside a plain read.
    lastNotifiedAccessSeconds_ = -1;
    ScheduleSave();
}

bool SlingshotJetpackService::Grant(float seconds) {
    // A setup's NaN or infinity grants nothing rather than an endless access.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return false;
    const int64_t now = UtcNow();
    // The expiry is replaced, not extended; both callers refuse while access is still running.
    accessExpiresAtUtcTicks_ = SaturatingAdd(now, SecondsToTicks(seconds));
    accessLastObservedUtcTicks_ = now;
    // Recorded as already announced, so the next Tick() does not repeat the event: after a grant
    // of 10 s, 9.98 s left still rounds up to 10.
    lastNotifiedAccessSeconds_ = CeilSeconds(seconds);
    ScheduleSave();
    stateChanged_.Invoke();
    return true;
}

bool SlingshotJetpackService::TryActivateFreeAccess() {
    if (freeActivationUsed_ || HasAccess()) return false;
    const float duration = FreeAccessDuration();
    // Tested before the flag is set, because Grant would refuse such a duration only after the one
    // free activation had been spent.
    if (!std::isfinite(duration) || duration <= 0.0f) return false;
    freeActivationUsed_ = true;
    return Grant(duration);
}

bool SlingshotJetpackService::TryActivateRewardedAccess() {
    // Rewarded access opens only once the free activation is used.
    if (!freeActivationUsed_ || HasAccess()) return false;
    return Grant(RewardedAccessDuration());
}

bool SlingshotJetpackService::CanActivate() {
    if (!HasAccess() || hasBeenUsed_ || isActive_) return false;
    const SlingshotJetpackUpgradeSetup* setup = Setup();
    return setup && setup->Duration > 0.0f;
}

float SlingshotJetpackService::NormalizedCharge() const {
    const float duration = TotalDuration();
    // The negated comparison catches a NaN duration as well as 0, which would spoil the division.
    // A charge of 1.5 out of 6 gives 0.25.
    if (!(duration > 0.0f)) return 0.0f;
    return std::clamp(remainingDuration_ / duration, 0.0f, 1.0f);
}

void SlingshotJetpackService::ResetForShot() {
    const bool wasActive = isActive_;
    isActive_ = false;
    hasBeenUsed_ = false;
    remainingDuration_ = TotalDuration();
    // Raised after all fields are reset, so a listener reads the new shot's state, and only if a
    // boost was cut short.
    if (wasActive) activeChanged_.Invoke(false);
    chargeChanged_.Invoke();
    stateChanged_.Invoke();
}

bool SlingshotJetpackService::TryActivate() {
    if (!CanActivate()) return false;
    isActive_ = true;
    // Stays set after the boost ends, which limits a flight to one boost until ResetForShot.
    hasBeenUsed_ = true;
    remainingDuration_ = TotalDuration();
    activeChanged_.Invoke(true);
    chargeChanged_.Invoke();
    stateChanged_.Invoke();
    return true;
}

void SlingshotJetpackService::Tick(float deltaTime) {
    // Access is not asked for again here: a boost that has started runs to its end even if the
    // access expires meanwhile.
    if (!isActive_) return;
    // NaN drains nothing, like a negative step.
    const float step = deltaTime > 0.0f ? deltaTime : 0.0f;
    remainingDuration_ = std::max(0.0f, remainingDuration_ - step);
    // On the last step this event comes while the boost still counts as active; listeners learn of
    // the end from the two events below.
    chargeChanged_.Invoke();
    if (remainingDuration_ <= 0.0f) {
        isActive_ = false;
        activeChanged_.Invoke(false);
        stateChanged_.Invoke();
    }
}

void SlingshotJetpackService::Stop() {
    if (!isActive_) return;
    // The rest of the charge is given up, not kept for a second boost.
    remainingDuration_ = 0.0f;
    isActive_ = false;
    chargeChanged_.Invoke();
    activeChanged_.Invoke(false);
    stateChanged_.Invoke();
}

void SlingshotJetpackService::Tick() {
    const int seconds = CeilSeconds(AccessRemainingDuration());
    // Compares whole seconds, so a fall from 3.2 to 3.1 is silent and one from 3.1 to 2.9 is
    // announced.
    if (seconds == lastNotifiedAccessSeconds_) return;
    lastNotifiedAccessSeconds_ = seconds;
    stateChanged_.Invoke();
}

std::shared_ptr<SlingshotJetpackSave> SlingshotJetpackService::Serialize() {
    auto save = std::make_shared<SlingshotJetpackSave>();
    save->FreeActivationUsed = freeActivationUsed_;
    save->AccessExpiresAtUtcTicks = accessExpiresAtUtcTicks_;
    save->AccessLastObservedUtcTicks = accessLastObservedUtcTicks_;
    return save;
}

void SlingshotJetpackService::Deserialize(std::shared_ptr<SlingshotJetpackSave> save, Engine::DateTime) {
    freeActivationUsed_ = save && save->FreeActivationUsed;
    accessExpiresAtUtcTicks_ = save ? std::max<int64_t>(0, save->AccessExpiresAtUtcTicks) : 0;
    accessLastObservedUtcTicks_ = save ? std::max<int64_t>(0, save->AccessLastObservedUtcTicks) : 0;
    // Makes the first Tick() after a load announce the access, even when there is none.
    lastNotifiedAccessSeconds_ = -1;
    // Both values must be present; a save without an observation is left to the longest-grant
    // check in AccessRemainingDuration.
    if (accessExpiresAtUtcTicks_ > 0 && accessLastObservedUtcTicks_ > 0 &&
        accessExpiresAtUtcTicks_ <= accessLastObservedUtcTicks_) {
        // Access is granted ahead of its observation; anything else was written by hand.
        Engine::Log::Warning(
            "[SlingshotJetpackService] The stored access ends before it was granted; it is dropped");
        accessExpiresAtUtcTicks_ = 0;
        accessLastObservedUtcTicks_ = 0;
    }
}

void BindSlingshotJetpack(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<SlingshotJetpackSave>());
    container
        .Bind<SlingshotJetpackService, ISlingshotJetpackService, Engine::IInitializable, Engine::ITickable,
              Thornvale::Saves::ISaveable, Thornvale::Saves::ISaveableOf<SlingshotJetpackSave>>()
        .To<SlingshotJetpackService>()
        .AsSingle();
}

}  // namespace SlingshotGame::Services
