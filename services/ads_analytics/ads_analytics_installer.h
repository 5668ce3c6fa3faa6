#pragma once
#include "engine/di/installer.h"

namespace Bowfolk {

// Binds the advertising facade over the stand-in mediation (with its watch record, capping and
// ad disabling) and the offer and popup analytics, and declares the rewarded-ad signals. The
// stand-in's settings are "Settings/AdvertiserStandInSettings", overridden by ads.json in the
// bound data directory, which also keeps its trace.
class AdsAnalyticsInstaller final : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
