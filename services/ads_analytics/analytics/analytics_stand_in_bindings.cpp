#include "services/ads_analytics/analytics/analytics_stand_in_bindings.h"

#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "platform/analytics/firebase.h"
#include "platform/analytics/firebase_stand_ins.h"
#include "services/ads_analytics/analytics/firebase_settings.h"

namespace Thornvale::Analytics {

// An empty path is the answer when neither source is bound, so callers must be ready for it.
std::filesystem::path StandInDataDirectory(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

void BindAnalyticsStandInSettings(Engine::DiContainer& container) {
    if (container.HasBinding<Platform::AnalyticsStandInSettings>()) return;
    container.Bind<Platform::AnalyticsStandInSettings>()
        .FromMethod([](Engine::Injector& injector) {
            // The world is looked up in the factory because no injector is at hand while bindings
            // are being made.
            auto world = injector.Get<Engine::World>();
            return std::make_shared<Platform::AnalyticsStandInSettings>(
                Platform::AnalyticsStandInSettings::Load(world->GetOrCreateSystem<Engine::AssetStore>(),
                                                         StandInDataDirectory(injector)));
        })
        .AsSingle();
}

void BindFirebaseStandIns(Engine::DiContainer& container) {
    BindAnalyticsStandInSettings(container);
    // IFirebaseApp alone is tested for the whole group: if it is already bound, Analytics,
    // Messaging, Consent and the ticking are not bound here either.
    if (!container.HasBinding<Platform::IFirebaseApp>())
        container
            .Bind<Platform::FirebaseStandIn, Platform::IFirebaseApp, Platform::IFirebaseAnalytics,
                  Platform::IFirebaseMessaging, Platform::IFirebaseConsent, Engine::ITickable>()
            .FromMethod([](Engine::Injector& injector) {
                auto standIn = MakeAnalyticsStandIn<Platform::FirebaseStandIn>(injector);
                // The Firebase module brings the deployment's project; without it the app has none.
                if (auto settings = injector.TryGet<::Bowfolk::FirebaseSettings>())
                    standIn->UseOptions(settings->Options());
                return standIn;
            })
            .AsSingle();
    if (!container.HasBinding<Platform::IFirebaseCrashlytics>())
        container.Bind<Platform::CrashlyticsStandIn, Platform::IFirebaseCrashlytics>()
            .FromMethod([](Engine::Injector& injector) {
                return MakeAnalyticsStandIn<Platform::CrashlyticsStandIn>(injector);
            })
            .AsSingle();
}

}  // namespace Thornvale::Analytics
