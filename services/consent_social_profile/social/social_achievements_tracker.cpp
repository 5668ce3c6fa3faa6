/*
 * Listens to gameplay signals and turns them into achievement requests. Initialize subscribes;
 * each handler chooses an AchievementRole, and Unlock or Increment looks up its identifier and
 * sends the request without waiting for the answer. LateInitialize does not use signals but reads
 * the heroes save. The handlers capture this, so the subscriptions must not outlive the object.
 */
#include "services/consent_social_profile/social/social_achievements_tracker.h"

#include <utility>

#include "battle/level/level.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/battle_signals.h"
#include "framework/game/level_signals.h"
#include "framework/game/neighbour_signals.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_saves/heroes_save.h"
#include "services/consent_social_profile/contracts/i_social_service.h"

namespace Ombrel::Social {

// Missing identifiers are replaced by an empty set, so ids_ is never null. The set then answers
// with role names: FirstWin is asked for as "FirstWin".
SocialAchievementsTracker::SocialAchievementsTracker(
    std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<ISocialService> social,
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes,
    std::shared_ptr<Thornvale::Core::IProvider<::Bowfolk::Level>> level,
    std::shared_ptr<const AchievementIds> ids)
    : signalBus_(std::move(signalBus)),
      social_(std::move(social)),
      heroes_(std::move(heroes)),
      level_(std::move(level)),
      ids_(ids ? std::move(ids) : std::make_shared<const AchievementIds>()) {}

SocialAchievementsTracker::SocialAchievementsTracker(Engine::Injector& injector)
    : SocialAchievementsTracker(injector.TryGet<Engine::SignalBus>(), injector.TryGet<ISocialService>(),
                                injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>(),
                                injector.TryGet<Thornvale::Core::IProvider<::Bowfolk::Level>>(),
                                injector.TryGet<AchievementIds>()) {}

void SocialAchievementsTracker::Initialize() {
    // Unlock and Increment use social_ without a check, so no handler may be subscribed when it is
    // missing.
    if (!signalBus_ || !social_) {
        Engine::Log::Error(
            "[SocialAchievementsTracker] No signal bus or games service; no achievement moves");
        return;
    }
    namespace Signals = ::Bowfolk::Signals;
    Engine::SignalBus& bus = *signalBus_;
    subscriptions_.push_back(
        bus.Subscribe<Signals::PlayerShot>([this] { Unlock(AchievementRole::FirstShot); }));
    subscriptions_.push_back(bus.Subscribe<Signals::LevelWin>([this] { Unlock(AchievementRole::FirstWin); }));
    subscriptions_.push_back(
        bus.Subscribe<Signals::ArrowExplosion>([this] { Unlock(AchievementRole::FirstArrowExplosion); }));
    subscriptions_.push_back(bus.Subscribe<Signals::UpgradeArmy>(
        [this](const Signals::UpgradeArmy& signal) { OnUpgradeArmy(signal.UpgradeType); }));
    subscriptions_.push_back(
        bus.Subscribe<Signals::OpenNewLand>([this] { Unlock(AchievementRole::NewLand); }));
    subscriptions_.push_back(
        bus.Subscribe<Signals::GodStatueUpgraded>([this] { Unlock(AchievementRole::GodStatueUpgrade); }));
    // One recruited hero sends two requests: the one-time unlock and a step on the running count.
    subscriptions_.push_back(bus.Subscribe<Signals::RecruitedNewHero>([this] {
        Unlock(AchievementRole::FirstHero);
        Increment(AchievementRole::HeroesRecruited, 1);
    }));
    subscriptions_.push_back(
        bus.Subscribe<Signals::HeroUpgraded>([this] { Unlock(AchievementRole::HeroUpgrade); }));
    subscriptions_.push_back(
        bus.Subscribe<Signals::LevelFailed>([this] { Increment(AchievementRole::LevelFailures, 1); }));
    // Both kill achievements count the same signal, so one killed unit moves each of them by one
    // step.
    subscriptions_.push_back(bus.Subscribe<::Bowfolk::UnitKilled>([this] {
        Increment(AchievementRole::UnitKillsA, 1);
        Increment(AchievementRole::UnitKillsB, 1);
    }));
}

void SocialAchievementsTracker::Dispose() {
    subscriptions_.clear();
}

void SocialAchievementsTracker::LateInitialize() {
    // Checked again because the early return in Initialize does not keep this method from being
    // called.
    if (!heroes_ || !social_) return;
    int32_t owned = 0;
    for (const auto& [key, hero] : heroes_->Heroes()) {
        if (!hero || !hero->IsBought()) continue;
        // The old value is compared, so only the first bought hero passes: with three bought,
        // owned reads 0, 1 and 2 here and one unlock is sent.
        if (owned++ == 0) Unlock(AchievementRole::FirstHero);
    }
    if (owned > 2) Increment(AchievementRole::HeroesRecruited, owned);
}

// The type is matched by exact text. An unknown type moves none of the upgrade achievements but
// still reaches the checks for a maxed castle and army below.
void SocialAchievementsTracker::OnUpgradeArmy(const std::string& upgradeType) {
    if (upgradeType == "Army") {
        Unlock(AchievementRole::FirstArmyUpgrade);
    } else if (upgradeType == "Castle") {
        Unlock(AchievementRole::FirstCastleUpgrade);
        Increment(AchievementRole::CastleUpgrades, 1);
    } else if (upgradeType == "Gear") {
        Increment(AchievementRole::GearUpgrades, 1);
    }
    // Read when acting: the battle may have been rebuilt, or not be there at all.
    ::Bowfolk::Level* level = level_ ? level_->instance() : nullptr;
    if (!level) return;
    // Both are tested after every upgrade, whatever its type, and the unlock is sent again each
    // time the condition still holds.
    if (level->CastleIsMaxed()) Unlock(AchievementRole::CastleMaxed);
    if (level->ArmyIsMaxed()) Unlock(AchievementRole::ArmyMaxed);
}

void SocialAchievementsTracker::Unlock(AchievementRole role) {
    // The result is dropped, so a failed request is not repeated from here; the next matching
    // signal sends a new one.
    social_->TryUnlockAchievementAsync(ids_->Of(role)).Forget();
}

void SocialAchievementsTracker::Increment(AchievementRole role, int32_t steps) {
    social_->TryIncrementAchievementAsync(ids_->Of(role), steps).Forget();
}

}  // namespace Ombrel::Social
