#include "game/game_session.h"

#include <fmt/format.h>

#include "economy/contracts/i_wallet.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/project_context.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "framework/boot/asset_resource_loader.h"
#include "framework/boot/context_host.h"
#include "framework/boot/startup_observer.h"
#include "framework/services/sntp_client.h"
#include "game/program_registration.h"
#include "game/time_settings.h"
#include "platform/device/haptics_device.h"
#include "platform/device/reachability.h"
#include "platform/device/reachability_settings.h"
#include "platform/notifications/notification_launch.h"
// The consent texts: the phone's language and the terms window.
#include "platform/device/device_language.h"
#include "services/consent_social_profile/consent/consent_texts_bindings.h"
#include "services/consent_social_profile/consent/unattended_consent.h"
#include "services/consent_social_profile/profile/profile_backend_starter.h"

namespace Bowfolk {

std::unique_ptr<GameSession> GameSession::Start(GameSessionOptions options) {
    std::unique_ptr<GameSession> session(new GameSession());
    const bool headless = options.runtime.headless;
    session->runtime_ = Engine::Runtime::Start(std::move(options.runtime));
    if (!session->runtime_) return nullptr;
    Engine::Runtime& runtime = *session->runtime_;
    Engine::World& world = runtime.world();
    // Types and modules are code: registered into this run's world before any scene or context
    // is made.
    RegisterProgram(world);

    // The project's fixed step and frame limit, before the first frame.
    AssetResourceLoader assets(world.GetOrCreateSystem<Engine::AssetStore>());
    if (auto time = Engine::LoadResource<TimeSettings>(assets, TimeSettings::kAssetName))
        time->Apply(world.time());
    else
        TimeSettings().Apply(world.time());

    // The device's network as the engine reports it: the shipped setting, then the policy.
    session->reachability_ = std::make_shared<Platform::Reachability>();
    if (auto settings = Engine::LoadResource<Platform::ReachabilitySettings>(
            assets, Platform::ReachabilitySettings::kAssetName))
        session->reachability_->ApplySettings(*settings);
    if (options.offline || (headless && !options.online)) session->reachability_->ForceOffline();
    // A replay of a player on a network (the gold offers button shows only online) names what the
    // device reports in its data directory; the time servers stay off the network all the same
    // unless the run may use it.
    session->timeServersOffline_ = options.offline || (headless && !options.online);
    session->timeServer_ = options.timeServer;
    session->profileBackend_ = options.profileBackend;
    session->answerConsent_ = headless && !options.askConsent;
    session->reachability_->ApplyDataDirectoryOverride(runtime.dataDirectory().root());
    session->reachability_->SetTraceFile(runtime.dataDirectory().PathOf("trace/reachability.jsonl"));
    // The phone's vibration motor: every vibration lands in the trace.
    session->haptics_ = std::make_shared<Platform::HapticsDevice>();
    session->haptics_->SetTraceFile(runtime.dataDirectory().PathOf("trace/haptics.jsonl"));
    // The phone's language for the consent texts: the stand-in settings, device.json, then the
    // machine's locale; said once in the trace.
    auto deviceLanguage = std::make_shared<Platform::DeviceLanguage>(
        Platform::DeviceLanguage::LoadSettings(world.GetOrCreateSystem<Engine::AssetStore>(),
                                               runtime.dataDirectory().root()),
        Platform::DeviceLanguage::Environment::OfProcess());
    deviceLanguage->Trace(runtime.dataDirectory().PathOf("trace/device.jsonl"));

    // The application-wide container gets the run's own services, and the start-up markers are
    // watched from the moment it starts.
    session->startup_ = std::make_unique<StartupObserver>(world);
    session->contexts_ = &world.GetOrCreateSystem<ContextHost>();
    GameSession* self = session.get();
    auto launch = std::make_shared<Platform::NotificationLaunch>(
        Platform::NotificationLaunch{options.notificationIntent});
    session->contexts_->SetProjectBindings([self, launch, deviceLanguage](Engine::DiContainer& container) {
        Engine::Runtime& run = *self->runtime_;
        container.Bind<Engine::Prefs>().FromInstance(run.prefs());
        container.Bind<Engine::DataDirectory>().FromInstance(
            std::make_shared<Engine::DataDirectory>(run.dataDirectory()));
        container.Bind<Platform::IReachability>().FromInstance(self->reachability_);
        if (!self->timeServer_.empty()) {
            Thornvale::Time::SntpClientOptions sntp;
            sntp.servers = {self->timeServer_};
            container.Bind<Thornvale::Time::SntpClientOptions>().FromInstance(
                std::make_shared<Thornvale::Time::SntpClientOptions>(std::move(sntp)));
        } else if (self->timeServersOffline_) {
            Thornvale::Time::SntpClientOptions sntp;
            sntp.networkAvailable = [] { return false; };
            container.Bind<Thornvale::Time::SntpClientOptions>().FromInstance(
                std::make_shared<Thornvale::Time::SntpClientOptions>(std::move(sntp)));
        }
        container.Bind<Platform::IHapticsDevice>().FromInstance(self->haptics_);
        container.Bind<Platform::NotificationLaunch>().FromInstance(launch);
        // The run's profile backend, over the settings' address.
        if (!self->profileBackend_.empty())
            container.Bind<UserProfilePackage::ProfileBackendEndpoint>().FromInstance(
                std::make_shared<UserProfilePackage::ProfileBackendEndpoint>(
                    UserProfilePackage::ProfileBackendEndpoint{self->profileBackend_}));
        // The consent texts and the terms window.
        container.Bind<Platform::IDeviceLanguage>().FromInstance(deviceLanguage);
        UCM::BindConsentTexts(container);
        if (self->answerConsent_)
            container.Bind<UCM::UnattendedConsent>().FromInstance(std::make_shared<UCM::UnattendedConsent>());
        self->startup_->Watch(container);
        self->projectCreated_.Invoke(container);
    });
    runtime.LoadBootScene();
    return session;
}

GameSession::~GameSession() {
    Shutdown();
}

Engine::DiContainer* GameSession::project() {
    Engine::ProjectContext* context = contexts_ ? contexts_->projectContext() : nullptr;
    return context ? &context->container() : nullptr;
}

bool GameSession::RunUntilStarted(int maxFrames) {
    world().RunUntil([this] { return startup_->completed() || runtime_->sceneLoadFailed(); }, maxFrames);
    return startup_->completed() && !runtime_->sceneLoadFailed();
}

std::string GameSession::Summary() const {
    std::string summary = runtime_->Summary() + "; " + startup_->Summary();
    if (const std::string wallet = WalletSummary(); !wallet.empty()) summary += "; " + wallet;
    return summary;
}

std::string GameSession::WalletSummary() const {
    Engine::ProjectContext* context = contexts_ ? contexts_->projectContext() : nullptr;
    if (!context) return {};
    auto wallet = context->container().TryResolve<Thornvale::Wallet::IWallet>();
    auto registry = context->container().TryResolve<Thornvale::Wallet::CurrencyFactory>();
    if (!wallet || !registry || registry->Currencies().empty()) return {};
    // Reading a balance makes its account but writes nothing, so the summary leaves no trace.
    std::string balances;
    for (const Thornvale::Wallet::ICurrencyType* currency : registry->Currencies())
        balances += fmt::format("{}{} {}", balances.empty() ? "" : ", ", currency->Name(),
                                wallet->GetAmountOf(*currency).Value());
    return "wallet: " + balances;
}

void GameSession::Shutdown() {
    if (shutDown_ || !runtime_) return;
    shutDown_ = true;
    if (contexts_) contexts_->Shutdown();
    runtime_->Shutdown();
}

}  // namespace Bowfolk
