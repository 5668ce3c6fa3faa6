/*
 * Compares the current level id with the level each screen takes from the config, and passes the
 * unlock status's updates on while enabled. Inject has to come before OnEnable, which subscribes
 * only when a status is there.
 */
#include "meta/features/screen_access/screen_access.h"

#include "engine/di/injector.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "meta/features/i_features_unlock_status.h"
#include "persistence/configs/features_config.h"

namespace Thornvale::Bowfolk::UI {

void ScreenAccess::Inject(Engine::Injector& injector) {
    featuresConfig_ = injector.TryGet<FeaturesConfig>();
    levels_ = injector.TryGet<Core::IProvider<Thornvale::UI::ILevelStarter>>();
    featuresUnlockStatus_ = injector.TryGet<Meta::FeaturesUnlock::IFeaturesUnlockStatus>();
}

bool ScreenAccess::IsUnlocked() const {
    // The bound is inclusive: with 4 to unlock, level id 3 is closed and 4 is open.
    return CurrentLevelId() >= LevelToUnlock();
}

void ScreenAccess::OnEnable() {
    if (featuresUnlockStatus_)
        statusUpdated_ = featuresUnlockStatus_->Updated().Subscribe([this] { UpdateAccess(); });
}

void ScreenAccess::OnDisable() {
    statusUpdated_.Disconnect();
}

int32_t ScreenAccess::CurrentLevelId() const {
    // The provider is asked on every call, so a level starter that appears or changes later is
    // picked up.
    const Thornvale::UI::ILevelStarter* level = levels_ ? levels_->instance() : nullptr;
    return level ? level->LevelId() : 0;
}

const FeaturesConfig& ScreenAccess::Config() const {
    static const FeaturesConfig defaults;
    return featuresConfig_ ? *featuresConfig_ : defaults;
}

int32_t ShopScreenAccess::LevelToUnlock() const {
    return Config().ShopUnlockAtLevel;
}

int32_t GodsScreenAccess::LevelToUnlock() const {
    return Config().GodsUnlockAtLevel;
}

int32_t SkinsScreenAccess::LevelToUnlock() const {
    return Config().SkinsUnlockAtLevel;
}

}  // namespace Thornvale::Bowfolk::UI
