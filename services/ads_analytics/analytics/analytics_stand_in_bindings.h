#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "platform/analytics/analytics_stand_in_settings.h"

namespace Engine {
class DiContainer;
}

namespace Thornvale::Analytics {

// Where the stand-ins trace and read their override file: the data directory, else the folder of
// the preferences file, else nowhere.
std::filesystem::path StandInDataDirectory(Engine::Injector& injector);

// The analytics stand-ins share one reading of their settings, so a bad analytics.json is one
// warning; the first module to ask binds it.
void BindAnalyticsStandInSettings(Engine::DiContainer& container);

// The Firebase stand-ins (app, Analytics and Messaging as one; crash reporting on its own), bound
// once by whichever of the Firebase and the game's analytics modules installs first.
void BindFirebaseStandIns(Engine::DiContainer& container);

template <typename StandIn>
std::shared_ptr<StandIn> MakeAnalyticsStandIn(Engine::Injector& injector) {
    auto world = injector.Get<Engine::World>();
    return std::make_shared<StandIn>(*world, *injector.Get<Platform::AnalyticsStandInSettings>(),
                                     StandInDataDirectory(injector));
}

}  // namespace Thornvale::Analytics
