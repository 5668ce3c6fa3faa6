/*
 * Wires the consent objects into the container. A request for the consent manager goes through
 * UserConsentManagerInstance to MakeManager, which gathers the settings, window service, Firebase
 * manager and device services into one ConsentFlow and hands that to a new manager. What is
 * fetched with TryGet may be absent and arrives as null; what is fetched with Get is counted on to
 * be bound. The factories look up their parts when an object is resolved, whereas the check for an
 * existing consent SDK is made during installation, so the order of installers matters for that
 * one.
 */
#include "services/consent_social_profile/consent/gdpr_installer.h"

#include <filesystem>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "framework/boot/bowfolk_try_show_gdpr_command.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/command_type.h"
#include "platform/analytics/firebase.h"
#include "platform/consent/consent_sdk_stand_in.h"
#include "platform/device/i_reachability.h"
#include "services/consent_social_profile/consent/cmp_opening_failed.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/firebase_consent_manager.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/set_max_sdk_consent_command.h"
#include "services/consent_social_profile/consent/try_show_gdpr_command.h"
#include "services/consent_social_profile/consent/unattended_consent.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_localization.h"
#include "services/consent_social_profile/consent/user_consent_manager.h"
#include "services/consent_social_profile/consent/user_consent_manager_instance.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace Thornvale::Gdpr {

namespace {

// Prefers the bound data directory, for example its root /data/game. Without one it takes the
// folder of the preferences file, so /data/game/prefs.json gives the same /data/game. With neither
// bound the path is empty, and callers get no error.
std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

// Builds a fresh flow on each call, so no flow state passes from one manager to the next; the
// objects resolved here may still be shared through the container.
std::shared_ptr<UCM::UserConsentManager> MakeManager(Engine::Injector& injector) {
    auto world = injector.Get<Engine::World>();
    auto flow = std::make_shared<UCM::ConsentFlow>();
    flow->settings = injector.TryGet<UCM::UserConsentSettings>();
    flow->localization = injector.TryGet<UCM::UserConsentLocalization>();
    flow->context = injector.Get<UCM::UserConsentContext>();
    flow->window = injector.Get<UCM::GdprWindowService>();
    flow->firebase = injector.Get<UCM::FirebaseConsentManager>();
    UCM::ConsentEnvironment& environment = flow->environment;
    // Handed over as a bare pointer, so the environment does not keep the world alive; the world
    // has to outlast the flow.
    environment.world = world.get();
    environment.prefs = injector.Get<Engine::Prefs>();
    environment.clock = injector.Get<Engine::IClock>();
    environment.reachability = injector.TryGet<Platform::IReachability>();
    environment.ump = injector.TryGet<Platform::IUmpConsent>();
    environment.sharedPreferences = injector.TryGet<Platform::IDefaultSharedPreferences>();
    // A bound ConsentHttp counts only if its get function is set. One bound with an empty function
    // falls through to the worker request, so httpGet is not left holding an empty function from
    // the binding.
    if (auto http = injector.TryGet<UCM::ConsentHttp>(); http && http->get)
        environment.httpGet = http->get;
    else
        environment.httpGet = UCM::WorkerHttpGet(*world);
    // Only the presence of the UnattendedConsent binding matters, nothing inside it is read.
    // GdprStep uses this flag to accept the terms window by itself.
    flow->answerUnattended = injector.TryGet<UCM::UnattendedConsent>() != nullptr;
    return std::make_shared<UCM::UserConsentManager>(std::move(flow));
}

}  // namespace

void GDPRInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    bus.DeclareSignal<ConsentFlowCompleted>();
    bus.DeclareSignal<CMPOpeningFailed>();
    Core::BindSignalToCommand<ConsentFlowCompleted>(container).To<SetMaxSdkConsentCommand>();
    // Applies only if no IUmpConsent is bound yet, so an installer that brings its own must run
    // before this one. The single object answers for the consent SDK and the shared preferences
    // alike, which lets FirebaseConsentManager read the preferences of the same object that took
    // the consent. With another IUmpConsent bound, this block adds no shared preferences either.
    if (!container.HasBinding<Platform::IUmpConsent>())
        container
            .Bind<Platform::ConsentSdkStandIn, Platform::IUmpConsent, Platform::IDefaultSharedPreferences,
                  Engine::ITickable>()
            .FromMethod([](Engine::Injector& injector) {
                auto world = injector.Get<Engine::World>();
                const std::filesystem::path data = DataDirectoryOf(injector);
                auto sdk = std::make_shared<Platform::ConsentSdkStandIn>(
                    *world,
                    Platform::ConsentStandInSettings::Load(world->GetOrCreateSystem<Engine::AssetStore>(), data),
                    data);
                // Same presence test as in MakeManager, so the consent SDK and the terms step
                // agree on whether anybody is there to answer.
                sdk->SetAnswerUnattended(injector.TryGet<UCM::UnattendedConsent>() != nullptr);
                return sdk;
            })
            .AsSingle();
    container.Bind<UCM::FirebaseConsentManager>()
        .FromMethod([](Engine::Injector& injector) {
            // Firebase's parts may be null here and the manager is still made, so the flow can
            // call it without checking whether Firebase exists.
            UCM::FirebaseConsentManager::Services services;
            services.world = injector.Get<Engine::World>().get();
            services.consent = injector.TryGet<Platform::IFirebaseConsent>();
            services.analytics = injector.TryGet<Platform::IFirebaseAnalytics>();
            services.sharedPreferences = injector.TryGet<Platform::IDefaultSharedPreferences>();
            services.app = injector.TryGet<Platform::IFirebaseApp>();
            return std::make_shared<UCM::FirebaseConsentManager>(std::move(services));
        })
        .AsSingle();
    container.Bind<UCM::UserConsentManagerInstance>()
        .FromMethod([](Engine::Injector& injector) {
            // Made when first asked for, over what the project holds then.
            Engine::DiContainer* project = &injector.container();
            // The container is captured, not the injector, which is only a parameter of this
            // factory and may be gone when the inner function runs. The pointer does not own the
            // container, so the container must outlive the instance holder.
            return std::make_shared<UCM::UserConsentManagerInstance>([project] {
                Engine::Injector at(*project);
                return MakeManager(at);
            });
        })
        .AsSingle();
    // Each injection takes the manager of the moment: after the start-up step's reset, a new one.
    container.Bind<UCM::UserConsentManager, ::Bowfolk::IUserConsentManager>()
        .FromMethod([](Engine::Injector& injector) {
            // AsSingle on this binding would pin the first manager and hide a reset. A receiver
            // that stores its pointer keeps the manager it was given, so code that must follow a
            // reset has to resolve again.
            return injector.Get<UCM::UserConsentManagerInstance>()->Instance();
        })
        .AsTransient();
    // The start-up sequence's consent step runs this module's command.
    Core::BindCommandReplacement<::Bowfolk::BowfolkTryShowGDPRCommand, TryShowGDPRCommand>(container);
}

}  // namespace Thornvale::Gdpr
