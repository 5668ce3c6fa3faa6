/*
 * Binds the settings, the texts, the consent state and the terms window service as single
 * instances, each built by a method that asks the injector for what it needs. The window service
 * is built from the other three, so it works on the same objects as other code that resolves them.
 * Settings and texts come from named resources and fall back to default-constructed objects.
 */
#include "services/consent_social_profile/consent/consent_texts_bindings.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/resource_loader.h"
#include "engine/io/prefs.h"
#include "platform/device/i_device_language.h"
#include "platform/device/i_url_opener.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_localization.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM {
namespace {

template <typename T>
std::shared_ptr<T> LoadOrDefault(Engine::Injector& injector, const char* name) {
    // A missing loader and a failed load end the same way, with one logged error and a default
    // object, so callers never get null.
    if (auto loader = injector.TryGet<Engine::IResourceLoader>())
        if (auto loaded = Engine::LoadResource<T>(*loader, name)) return loaded;
    UserConsentLog::LogError(std::string("Can't load ") + name + "; defaults are used");
    return std::make_shared<T>();
}

}  // namespace

void BindConsentTexts(Engine::DiContainer& container) {
    container.Bind<UserConsentSettings>()
        .FromMethod([](Engine::Injector& injector) {
            return LoadOrDefault<UserConsentSettings>(injector, UserConsentSettings::kAssetName);
        })
        .AsSingle();
    container.Bind<UserConsentLocalization>()
        .FromMethod([](Engine::Injector& injector) {
            auto texts =
                LoadOrDefault<UserConsentLocalization>(injector, UserConsentLocalization::kAssetName);
            // The texts are prepared before they are handed out; with no device language bound
            // they are returned as loaded.
            if (auto device = injector.TryGet<Platform::IDeviceLanguage>()) texts->Prepare(*device);
            return texts;
        })
        .AsSingle();
    container.Bind<UserConsentContext>()
        .FromMethod([](Engine::Injector& injector) {
            // The array is split into its three parts, giving version 6.2.0.
            return std::make_shared<UserConsentContext>(
                VersionNumber(kManagerVersion[0], kManagerVersion[1], kManagerVersion[2]),
                injector.Get<Engine::Prefs>(), injector.Get<Engine::IClock>());
        })
        .AsSingle();
    container.Bind<GdprWindowService>()
        .FromMethod([](Engine::Injector& injector) {
            GdprWindowService::Services services;
            services.settings = injector.Get<UserConsentSettings>();
            services.localization = injector.Get<UserConsentLocalization>();
            services.context = injector.Get<UserConsentContext>();
            // Asked for with TryGet, unlike the three above, so the window service can be built
            // without a URL opener.
            services.urlOpener = injector.TryGet<Platform::IUrlOpener>();
            services.world = injector.container().world();
            return std::make_shared<GdprWindowService>(std::move(services));
        })
        .AsSingle();
}

}  // namespace UCM
