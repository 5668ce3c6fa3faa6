/*
 * Answers whether a menu feature is open from three sources: the config's unlock levels, the level
 * service's current level and the heroes in the save. Each question reads them anew, and a missing
 * source falls back to a default. Initialize passes the level service's finished event on as
 * Updated, so levels_ has to be set before it runs.
 */
#include "meta/features/features_unlock_status.h"

#include <utility>

#include "battle/level/level_service.h"
#include "engine/di/injector.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/heroes_save.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

FeaturesUnlockStatus::FeaturesUnlockStatus(std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> config,
                                           std::shared_ptr<::Bowfolk::LevelService> levels,
                                           std::shared_ptr<const Thornvale::Bowfolk::Save::HeroesSave> heroes)
    : config_(std::move(config)), levels_(std::move(levels)), heroes_(std::move(heroes)) {}

void FeaturesUnlockStatus::Inject(Engine::Injector& injector) {
    config_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    levels_ = injector.TryGet<::Bowfolk::LevelService>();
    heroes_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
}

void FeaturesUnlockStatus::Initialize() {
    if (!levels_) return;
    levelFinished_ =
        levels_->OnLevelFinished.Subscribe([this](const ::Bowfolk::LevelInfo&) { updated_.Invoke(); });
}

const Thornvale::Bowfolk::FeaturesConfig& FeaturesUnlockStatus::Config() const {
    // Static, so the returned reference stays valid after the call.
    static const Thornvale::Bowfolk::FeaturesConfig defaults;
    return config_ ? *config_ : defaults;
}

int32_t FeaturesUnlockStatus::CurrentLevel() const {
    return levels_ ? levels_->CurrentLevel() : 0;
}

int32_t FeaturesUnlockStatus::OwnedHeroes() const {
    if (!heroes_) return 0;
    int32_t owned = 0;
    // A record in the save is not yet ownership: null records and heroes not bought are left out.
    for (const auto& [name, record] : heroes_->Heroes())
        if (record && record->IsBought()) ++owned;
    return owned;
}

int32_t FeaturesUnlockStatus::GetUnlockLevel(FeatureKey feature) const {
    const auto& config = Config();
    switch (feature) {
        case FeatureKey::Shop:
            return config.ShopUnlockAtLevel;
        case FeatureKey::Heroes:
            return config.HeroesUnlockAtLevel;
        case FeatureKey::Gods:
            return config.GodsUnlockAtLevel;
        case FeatureKey::Skins:
            return config.SkinsUnlockAtLevel;
        // Gives the level alone: a mode switched off by SlingshotModeEnabled still reports its
        // level here, while IsUnlocked says no.
        case FeatureKey::SlingshotGame:
            return config.SlingshotModeUnlockAtLevel;
        default:
            return kNever;
    }
}

bool FeaturesUnlockStatus::IsUnlocked(FeatureKey feature) const {
    const auto& config = Config();
    const int32_t level = CurrentLevel();
    switch (feature) {
        case FeatureKey::Shop:
        case FeatureKey::Gods:
        case FeatureKey::Skins:
            return level >= GetUnlockLevel(feature);
        case FeatureKey::Heroes:
            // Either condition is enough: with level 10 and 3 heroes configured, a player at level
            // 4 with 3 heroes has it open, although GetUnlockLevel still answers 10.
            return level >= config.HeroesUnlockAtLevel || OwnedHeroes() >= config.HeroCountToUnlock;
        case FeatureKey::SlingshotGame:
            return config.SlingshotModeEnabled && level >= config.SlingshotModeUnlockAtLevel;
        default:
            return false;
    }
}

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
