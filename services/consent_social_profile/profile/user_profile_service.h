#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/task.h"
#include "services/consent_social_profile/profile/client_config.h"
#include "services/consent_social_profile/profile/initialization_status.h"

namespace Thornvale::Utils {
class IApplicationEventsTracker;
}
namespace ZireVarorador::Meta::Protocol {
class DtoIdentity;
}

namespace UserProfilePackage {

class Defaults;
class GrpcServicesProvider;
class IClientConfigProvider;
class IProfileProvider;
class ISocialPlatform;
class NetworkReachabilityHandler;

// Text headers sent with an authenticated call of the profile backend.
using CallMetadata = std::vector<std::pair<std::string, std::string>>;

// The player's profile on the publisher's backend: on initialisation it finds the credentials it
// kept, or creates a profile that identifies the device (and the player's other platforms), and
// then gives the call metadata of authenticated calls. Log lines carry "[UserProfileService]";
// neither the secret nor an identity's uid ever reaches one. Main thread only; the network
// input and output happen on the RPC library's threads.
class UserProfileService {
public:
    static constexpr const char* kTag = "[UserProfileService]";
    // The backend's one create call waits this long at most: a silent backend must not hold
    // every later initialisation.
    static constexpr std::chrono::milliseconds kCreateProfileDeadline{15000};

    // What the service takes from the running game.
    struct Environment {
        Defaults* defaults = nullptr;
        std::shared_ptr<NetworkReachabilityHandler> reachability;
        // May be null: nothing drops the subscriptions before the service goes.
        std::shared_ptr<Thornvale::Utils::IApplicationEventsTracker> applicationEvents;
        std::string applicationVersion;
        std::function<std::string()> deviceUniqueIdentifier;
        // Builds the credential store when the project has none yet.
        std::function<std::shared_ptr<IProfileProvider>()> makeProfileProvider;
    };

    static std::shared_ptr<UserProfileService> Create(
        const IClientConfigProvider& config, Environment environment,
        std::shared_ptr<IProfileProvider> profileProvider = {},
        std::shared_ptr<GrpcServicesProvider> servicesProvider = {},
        std::vector<std::shared_ptr<ISocialPlatform>> platforms = {});
    static std::shared_ptr<UserProfileService> Create(
        const ClientConfig& config, Environment environment,
        std::shared_ptr<IProfileProvider> profileProvider = {},
        std::shared_ptr<GrpcServicesProvider> servicesProvider = {},
        std::vector<std::shared_ptr<ISocialPlatform>> platforms = {});
    ~UserProfileService();
    UserProfileService(const UserProfileService&) = delete;
    UserProfileService& operator=(const UserProfileService&) = delete;

    // Every caller during one attempt shares its status; after a success, success at once.
    Engine::Task<InitializationStatus> Initialize();
    // Asks the backend for the profile of these identities and keeps its credentials; false (with
    // the reason logged) when that fails.
    Engine::Task<bool> GetOrCreateProfile(
        const std::vector<ZireVarorador::Meta::Protocol::DtoIdentity>& identities);
    // "rpc-secret-id" (once a secret exists) and "rpc-client-ver"; the same object while the
    // secret stays the same.
    std::shared_ptr<const CallMetadata> Metadata();

    bool IsInitialized() const;
    std::string UserProfileId() const;
    bool LogRpcExceptionsAsErrors() const;
    void SetLogRpcExceptionsAsErrors(bool value);
    // Tests shorten the create call's deadline.
    void SetCreateProfileDeadline(std::chrono::milliseconds deadline);

    struct State;

private:
    explicit UserProfileService(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// "3f2a… (36 characters)": enough of a uid for a person to tell two apart, never the whole.
std::string MaskedUid(const std::string& uid);

}  // namespace UserProfilePackage
