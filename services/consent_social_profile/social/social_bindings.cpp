/*
 * Registers the social classes with the dependency container. BindSocialService covers the
 * platform object, the service over it, the achievement identifiers and the sign-in command of the
 * start-up sequence; BindSocialAchievementsTracker adds the signal listener separately. The
 * tracker finds the service through ISocialService and subscribes to nothing when there is none.
 */
#include "services/consent_social_profile/social/social_bindings.h"

#include <filesystem>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "framework/boot/i_late_initializable.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/binder_extensions.h"
#include "framework/commands/command_type.h"
#include "platform/games_services/games_service_stand_in.h"
#include "services/consent_social_profile/social/achievement_ids.h"
#include "services/consent_social_profile/social/google_play_social_service.h"
#include "services/consent_social_profile/social/social_achievements_tracker.h"
#include "services/consent_social_profile/social/social_service_sign_in_command.h"

namespace Ombrel::Social {

namespace {

// Prefers the bound data directory and falls back to the folder that holds the preferences file,
// so a file at "save/prefs" gives "save". With neither bound the path is empty, and callers must
// accept that.
std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

}  // namespace

void BindSocialService(Engine::DiContainer& container) {
    // One single binding under three types, so the object the service calls is also the one that
    // receives the late ticks.
    container.Bind<Platform::GamesServiceStandIn, Platform::IPlayGamesPlatform, Engine::ILateTickable>()
        .FromMethod([](Engine::Injector& injector) {
            auto world = injector.Get<Engine::World>();
            const std::filesystem::path data = DataDirectoryOf(injector);
            const Engine::AssetStore& store = world->GetOrCreateSystem<Engine::AssetStore>();
            return std::make_shared<Platform::GamesServiceStandIn>(
                *world, Platform::GamesServiceStandInSettings::Load(store, data),
                Platform::GamesServiceCatalogue::Load(store), data);
        })
        .AsSingle();
    container.Bind<ISocialService>().To<GooglePlaySocialService>().AsSingle();
    Thornvale::Core::FromResourceSettings(container.Bind<AchievementIds>());
    // Start-up step 15.
    Thornvale::Core::BindCommandReplacement<::Bowfolk::SocialServiceSignInStep, SocialServiceSignInCommand>(
        container);
}

void BindSocialAchievementsTracker(Engine::DiContainer& container) {
    // The lifecycle interfaces must lead to the same instance: Dispose clears the subscriptions
    // that Initialize stored in it.
    container
        .Bind<SocialAchievementsTracker, Engine::IInitializable, Engine::IDisposable,
              Thornvale::Core::ILateInitializable>()
        .To<SocialAchievementsTracker>()
        .AsSingle();
}

}  // namespace Ombrel::Social
