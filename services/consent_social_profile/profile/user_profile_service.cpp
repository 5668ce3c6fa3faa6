#include "services/consent_social_profile/profile/user_profile_service.h"

#include <fmt/format.h>
#include <grpcpp/channel.h>
#include <grpcpp/client_context.h>
#include <grpcpp/support/status.h>

#include <exception>
#include <stdexcept>

#include "engine/core/connection.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/task_completion_source.h"
#include "framework/services/i_application_events_tracker.h"
#include "profile.grpc.pb.h"
#include "services/consent_social_profile/profile/client_config_provider.h"
#include "services/consent_social_profile/profile/defaults.h"
#include "services/consent_social_profile/profile/grpc_services_provider.h"
#include "services/consent_social_profile/profile/login_platform.h"
#include "services/consent_social_profile/profile/network_reachability_handler.h"
#include "services/consent_social_profile/profile/profile_provider.h"
#include "services/consent_social_profile/profile/social_platform.h"

namespace UserProfilePackage {

namespace Protocol = ZireVarorador::Meta::Protocol;

struct UserProfileService::State {
    bool logRpcExceptionsAsErrors = true;
    std::shared_ptr<const CallMetadata> metaData;
    // The secret the cached metadata was built from: a new secret builds new metadata.
    std::string metaDataSecret;
    bool isInitialized = false;
    std::shared_ptr<Engine::TaskCompletionSource<InitializationStatus>> initializationCompletion;
    std::shared_ptr<IProfileProvider> profileProvider;
    std::shared_ptr<GrpcServicesProvider> grpcServicesProvider;
    std::vector<std::shared_ptr<ISocialPlatform>> platforms;
    std::shared_ptr<NetworkReachabilityHandler> reachability;
    std::string applicationVersion;
    std::function<std::string()> deviceUniqueIdentifier;
    // A backend on this machine needs no internet: the device's reachability does not hold it.
    bool localBackend = false;
    std::chrono::milliseconds createProfileDeadline = kCreateProfileDeadline;
    Engine::Connection reachabilityChanged;
    Engine::Connection quitting;
};

namespace {

using State = UserProfileService::State;

// A failed call of the RPC library, with its status.
class RpcError : public std::runtime_error {
public:
    explicit RpcError(const grpc::Status& status)
        : std::runtime_error(
              fmt::format("status {}: {}", static_cast<int>(status.error_code()), status.error_message())) {}
};

struct PendingCreate {
    grpc::ClientContext context;
    Protocol::DtoCreateProfileRequest request;
    Protocol::DtoCreateProfileResponse response;
    Engine::TaskCompletionSource<grpc::Status> done;
};

Engine::Task<bool> CreateProfileBody(std::shared_ptr<State> s,
                                     std::vector<Protocol::DtoIdentity> identities) {
    try {
        auto call = std::make_shared<PendingCreate>();
        for (Protocol::DtoIdentity& identity : identities)
            *call->request.add_identities() = std::move(identity);
        call->context.set_deadline(std::chrono::system_clock::now() + s->createProfileDeadline);
        Engine::Task<grpc::Status> answer = call->done.task();
        auto client = s->grpcServicesProvider->GetServiceClient<Protocol::ProfileCreateService::Stub>();
        // The callback runs on the library's thread; the completion brings the answer back to the
        // main thread. The call's buffers live until then, held by the callback.
        PendingCreate* raw = call.get();
        client->async()->CreateProfile(
            &raw->context, &raw->request, &raw->response,
            [call](grpc::Status status) { call->done.TrySetResult(std::move(status)); });
        const grpc::Status status = co_await answer;
        if (!status.ok()) throw RpcError(status);
        const Protocol::DtoCreateProfileResponse& response = call->response;
        if (response.profile().id().empty() || response.secret_key().empty())
            throw std::runtime_error(
                "the backend's answer has no profile id or no secret key; nothing is kept");
        s->profileProvider->SetSecretKey(response.secret_key());
        s->profileProvider->SetId(response.profile().id());
        co_return true;
    } catch (const Engine::OperationCanceled&) {
        throw;
    } catch (const RpcError& e) {
        if (s->logRpcExceptionsAsErrors)
            Engine::Log::Error("{} CreateProfile failed: {}", UserProfileService::kTag, e.what());
        else
            Engine::Log::Error("{} Exception: RpcException: CreateProfile failed: {}",
                               UserProfileService::kTag, e.what());
    } catch (const std::exception& e) {
        Engine::Log::Error("{} Exception: {}", UserProfileService::kTag, e.what());
    }
    co_return false;
}

Engine::Task<InitializationStatus> InnerInitialization(std::shared_ptr<State> s) {
    co_await s->grpcServicesProvider->ConnectChannel();
    if (!s->profileProvider->SecretKey().empty() && !s->profileProvider->Id().empty())
        co_return InitializationStatus::Success();
    if (!s->localBackend && s->reachability &&
        s->reachability->NetworkStatus() == ::Platform::NetworkReachability::NotReachable) {
        Engine::Log::Error("{} No connection", UserProfileService::kTag);
        co_return InitializationStatus::Error(nullptr, true);
    }
    std::vector<Protocol::DtoIdentity> identities;
    std::vector<std::pair<Platform, std::string>> named;
    auto add = [&](Platform platform, std::string uid) {
        Protocol::DtoIdentity& identity = identities.emplace_back();
        identity.set_platform_name(static_cast<Protocol::DtoIdentity::Platform>(platform));
        identity.set_uid(uid);
        named.emplace_back(platform, std::move(uid));
    };
    add(Platform::Device, s->deviceUniqueIdentifier ? s->deviceUniqueIdentifier() : std::string());
    for (const auto& platform : s->platforms) {
        std::string id;
        if (platform && platform->TryGetId(id)) add(platform->GetPlatform(), std::move(id));
    }
    const bool created = co_await CreateProfileBody(s, std::move(identities));
    if (created) co_return InitializationStatus::Success(true);
    std::string text = fmt::format("{} Login attempt failed. Identities:\n", UserProfileService::kTag);
    for (const auto& [platform, uid] : named)
        text += fmt::format("{} - {}\n", PlatformName(platform), MaskedUid(uid));
    Engine::Log::Error(text);
    co_return InitializationStatus::Error();
}

Engine::Task<InitializationStatus> Initialization(std::shared_ptr<State> s) {
    if (s->isInitialized) co_return InitializationStatus::Success();
    if (auto running = s->initializationCompletion) {
        Engine::Task<InitializationStatus> shared = running->task();
        co_return co_await shared;
    }
    auto completion = std::make_shared<Engine::TaskCompletionSource<InitializationStatus>>();
    s->initializationCompletion = completion;
    InitializationStatus status;
    try {
        status = co_await InnerInitialization(s);
    } catch (...) {
        status = InitializationStatus::Error(std::current_exception());
    }
    if (status.IsSuccess) s->isInitialized = true;
    s->initializationCompletion.reset();
    completion->TrySetResult(status);
    co_return status;
}

std::shared_ptr<State> Build(const ClientConfig& config, UserProfileService::Environment environment,
                             std::shared_ptr<IProfileProvider> profileProvider,
                             std::shared_ptr<GrpcServicesProvider> servicesProvider,
                             std::vector<std::shared_ptr<ISocialPlatform>> platforms) {
    auto s = std::make_shared<State>();
    s->applicationVersion = std::move(environment.applicationVersion);
    s->deviceUniqueIdentifier = std::move(environment.deviceUniqueIdentifier);
    s->reachability = std::move(environment.reachability);
    s->localBackend = GrpcServicesProvider::IsLoopbackAddress(config.url);
    if (environment.defaults) {
        s->profileProvider = environment.defaults->ResolveOrBindProfileProvider(
            std::move(profileProvider), environment.makeProfileProvider);
        s->grpcServicesProvider =
            environment.defaults->ResolveOrBindServicesProvider(config, std::move(servicesProvider));
    } else {
        s->profileProvider = profileProvider                   ? std::move(profileProvider)
                             : environment.makeProfileProvider ? environment.makeProfileProvider()
                                                               : nullptr;
        s->grpcServicesProvider =
            servicesProvider ? std::move(servicesProvider) : std::make_shared<GrpcServicesProvider>(config);
    }
    if (!s->profileProvider) throw std::invalid_argument("the profile service needs a credential store");
    for (auto& platform : platforms) s->platforms.push_back(std::move(platform));
    std::weak_ptr<State> weak = s;
    if (s->reachability)
        s->reachabilityChanged = s->reachability->NetworkReachabilityStatusChanged().Subscribe(
            [weak](::Platform::NetworkReachability status) {
                if (status == ::Platform::NetworkReachability::NotReachable) return;
                if (auto state = weak.lock()) Initialization(state).Forget();
            });
    if (environment.applicationEvents)
        s->quitting = environment.applicationEvents->SubscribeApplicationQuitting([weak] {
            if (auto state = weak.lock()) {
                state->reachabilityChanged.Disconnect();
                state->quitting.Disconnect();
            }
        });
    return s;
}

}  // namespace

std::shared_ptr<UserProfileService> UserProfileService::Create(
    const IClientConfigProvider& config, Environment environment,
    std::shared_ptr<IProfileProvider> profileProvider, std::shared_ptr<GrpcServicesProvider> servicesProvider,
    std::vector<std::shared_ptr<ISocialPlatform>> platforms) {
    return Create(config.GetConfig(), std::move(environment), std::move(profileProvider),
                  std::move(servicesProvider), std::move(platforms));
}

std::shared_ptr<UserProfileService> UserProfileService::Create(
    const ClientConfig& config, Environment environment, std::shared_ptr<IProfileProvider> profileProvider,
    std::shared_ptr<GrpcServicesProvider> servicesProvider,
    std::vector<std::shared_ptr<ISocialPlatform>> platforms) {
    Defaults* defaults = environment.defaults;
    std::shared_ptr<UserProfileService> service(
        new UserProfileService(Build(config, std::move(environment), std::move(profileProvider),
                                     std::move(servicesProvider), std::move(platforms))));
    if (defaults) defaults->RegisterUserProfile(service);
    return service;
}

UserProfileService::~UserProfileService() = default;

Engine::Task<InitializationStatus> UserProfileService::Initialize() {
    return Initialization(state_);
}

Engine::Task<bool> UserProfileService::GetOrCreateProfile(
    const std::vector<Protocol::DtoIdentity>& identities) {
    return CreateProfileBody(state_, identities);
}

std::shared_ptr<const CallMetadata> UserProfileService::Metadata() {
    State& s = *state_;
    const std::string& secret = s.profileProvider->SecretKey();
    if (s.metaData && s.metaDataSecret == secret) return s.metaData;
    if (secret.empty())
        return std::make_shared<const CallMetadata>(CallMetadata{{"rpc-client-ver", s.applicationVersion}});
    s.metaData = std::make_shared<const CallMetadata>(
        CallMetadata{{"rpc-secret-id", secret}, {"rpc-client-ver", s.applicationVersion}});
    s.metaDataSecret = secret;
    return s.metaData;
}

bool UserProfileService::IsInitialized() const {
    return state_->isInitialized;
}

std::string UserProfileService::UserProfileId() const {
    return state_->profileProvider->Id();
}

bool UserProfileService::LogRpcExceptionsAsErrors() const {
    return state_->logRpcExceptionsAsErrors;
}

void UserProfileService::SetLogRpcExceptionsAsErrors(bool value) {
    state_->logRpcExceptionsAsErrors = value;
}

void UserProfileService::SetCreateProfileDeadline(std::chrono::milliseconds deadline) {
    state_->createProfileDeadline = deadline;
}

std::string MaskedUid(const std::string& uid) {
    constexpr size_t kShown = 4;
    if (uid.empty()) return "(empty)";
    // Never more than half of a short uid.
    const size_t shown = std::min(kShown, uid.size() / 2);
    return fmt::format("{}\u2026 ({} characters)", uid.substr(0, shown), uid.size());
}

}  // namespace UserProfilePackage
