/*
 * Binds the notification service and the provider over it, each as a single instance. The service
 * comes from a factory because it needs the world, a data directory, loaded settings and the
 * launching notification's id. The provider is bound by type and fetches the service through its
 * Injector constructor.
 */
#include "meta/notifications/android/android_notifications_installer.h"

#include <filesystem>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "framework/services/i_time_service.h"
#include "meta/notifications/android/android_notifications_provider.h"
#include "platform/notifications/notification_launch.h"
#include "platform/notifications/notifications_stand_in.h"

namespace Thornvale::Notifications::Android {

namespace {

std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    // The bound data directory wins; otherwise the preferences file's folder is used, so a file at
    // data/prefs gives data. With neither bound the path is empty.
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

}  // namespace

void AndroidNotificationsInstaller::InstallNotificationsProvider(Engine::DiContainer& container) {
    container.Bind<Platform::NotificationsStandIn, Engine::ILateTickable>()
        .FromMethod([](Engine::Injector& injector) {
            auto world = injector.Get<Engine::World>();
            const std::filesystem::path data = DataDirectoryOf(injector);
            auto launch = injector.TryGet<Platform::NotificationLaunch>();
            // Without a launch record the intent id is -1, the value GetLastNotificationIntentId
            // also returns for no intent.
            auto service = std::make_shared<Platform::NotificationsStandIn>(
                *world,
                Platform::NotificationsStandIn::LoadSettings(world->GetOrCreateSystem<Engine::AssetStore>(),
                                                             data),
                data, launch ? launch->intentId : -1);
            // Due times are read on the game's clock, so the debug time offset moves them too.
            if (auto time = injector.TryGet<Time::ITimeService>())
                service->SetUtcClock([weak = std::weak_ptr<Time::ITimeService>(time), w = world.get()] {
                    // Held weakly, so the clock does not keep the time service alive; once that is
                    // gone, the world's clock answers.
                    if (auto alive = weak.lock()) return alive->GetUtcTime().Ticks();
                    return w->clock().UtcNowTicks();
                });
            return service;
        })
        .AsSingle();
    // IInitializable is listed so that the provider's Initialize can register its channel.
    container.Bind<INotificationsProvider, Engine::IInitializable, AndroidNotificationsProvider>()
        .To<AndroidNotificationsProvider>()
        .AsSingle();
}

}  // namespace Thornvale::Notifications::Android
