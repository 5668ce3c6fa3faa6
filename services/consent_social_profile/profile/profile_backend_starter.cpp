#include "services/consent_social_profile/profile/profile_backend_starter.h"

#include <exception>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/io/protected_prefs.h"
#include "engine/log/log.h"
#include "framework/services/i_application_events_tracker.h"
#include "meta/force_update/build_app_version.h"
#include "platform/device/i_reachability.h"
#include "services/consent_social_profile/profile/client_config_provider.h"
#include "services/consent_social_profile/profile/defaults.h"
#include "services/consent_social_profile/profile/install_identifier.h"
#include "services/consent_social_profile/profile/network_reachability_handler.h"
#include "services/consent_social_profile/profile/profile_provider.h"
#include "services/consent_social_profile/profile/user_profile_service.h"

namespace UserProfilePackage {
namespace {

std::string ReasonOf(const std::exception_ptr& error) {
    if (!error) return "no reason given";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

// Says once how the start went; the service has logged any failure of its own already.
Engine::Task<void> Report(std::shared_ptr<UserProfileService> service) {
    const InitializationStatus status = co_await service->Initialize();
    if (status.IsSuccess)
        Engine::Log::Info("{} The player's profile is ready{}", ProfileBackendStarter::kTag,
                          status.WasAccountCreated ? " (created now)" : "");
    else if (!status.IsConnectionError)
        Engine::Log::Warning("{} The profile backend could not be reached: {}", ProfileBackendStarter::kTag,
                             ReasonOf(status.Exception));
}

}  // namespace

ProfileBackendStarter::ProfileBackendStarter(Engine::Injector& injector)
    : container_(injector.container()), defaults_(injector.Get<Defaults>()) {}

ProfileBackendStarter::~ProfileBackendStarter() = default;

void ProfileBackendStarter::LateInitialize() {
    if (started_) return;
    started_ = true;
    Engine::Injector injector(container_);
    auto world = injector.Get<Engine::World>();
    auto prefs = injector.Get<Engine::Prefs>();
    auto directory = injector.TryGet<Engine::DataDirectory>();
    const std::filesystem::path data = directory ? directory->root() : prefs->file().parent_path();
    ClientConfigProvider settings =
        ClientConfigProvider::Load(world->GetOrCreateSystem<Engine::AssetStore>(), data);
    if (auto endpoint = injector.TryGet<ProfileBackendEndpoint>(); endpoint && !endpoint->url.empty())
        settings.release.url = endpoint->url;
    if (settings.release.url.empty()) {
        Engine::Log::Info("{} No profile backend is configured; the profile client is not started", kTag);
        return;
    }
    protectedPrefs_ =
        std::make_shared<Engine::ProtectedPrefs>(*prefs, data / Engine::ProtectedPrefs::kKeyFile);
    auto reachability = injector.Get<::Platform::IReachability>();
    reachability_ = std::make_shared<NetworkReachabilityHandler>(*world, reachability);

    UserProfileService::Environment environment;
    environment.defaults = defaults_.get();
    environment.reachability = reachability_;
    environment.applicationEvents = injector.TryGet<Thornvale::Utils::IApplicationEventsTracker>();
    auto version = injector.TryGet<Thornvale::ForceUpdate::IAppVersion>();
    environment.applicationVersion =
        version ? version->Current() : Thornvale::ForceUpdate::BuildAppVersion().Current();
    Engine::Prefs* store = prefs.get();
    std::shared_ptr<Engine::ProtectedPrefs> sealed = protectedPrefs_;
    environment.deviceUniqueIdentifier = [store, sealed] { return InstallIdentifier::Get(*store, *sealed); };
    environment.makeProfileProvider = [store, sealed]() -> std::shared_ptr<IProfileProvider> {
        return std::make_shared<PlayerPrefsProfileProvider>(*store, sealed);
    };
    service_ = UserProfileService::Create(settings, std::move(environment));
    Report(service_).Forget();
}

}  // namespace UserProfilePackage
