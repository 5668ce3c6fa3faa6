#pragma once
#include <functional>
#include <memory>

#include "services/consent_social_profile/profile/client_config.h"

namespace UserProfilePackage {

class IProfileProvider;
class GrpcServicesProvider;
class UserProfileService;

// The shared instances of the profile client: one credential store, one channel owner and one
// profile service for the whole project. A project-wide service (not process-wide statics), so a
// second game in the same process, as the tests start, shares nothing with the first.
class Defaults {
public:
    // A given instance becomes the default, replacing the old one; with none given and no default
    // yet, `make` builds one. Gives the default.
    std::shared_ptr<IProfileProvider> ResolveOrBindProfileProvider(
        std::shared_ptr<IProfileProvider> provider,
        const std::function<std::shared_ptr<IProfileProvider>()>& make);
    // Without a default and a given one, a provider over CreateChannel(config).
    std::shared_ptr<GrpcServicesProvider> ResolveOrBindServicesProvider(
        const ClientConfig& config, std::shared_ptr<GrpcServicesProvider> provider);
    // Registers the service when there is none yet (the first one becomes the shared one).
    void RegisterUserProfile(const std::shared_ptr<UserProfileService>& service);
    void ReplaceUserProfile(std::shared_ptr<UserProfileService> service) {
        userProfile_ = std::move(service);
    }

    const std::shared_ptr<IProfileProvider>& ProfileProvider() const { return profileProvider_; }
    const std::shared_ptr<GrpcServicesProvider>& ServicesProvider() const { return servicesProvider_; }
    const std::shared_ptr<UserProfileService>& UserProfile() const { return userProfile_; }

private:
    std::shared_ptr<IProfileProvider> profileProvider_;
    std::shared_ptr<GrpcServicesProvider> servicesProvider_;
    std::shared_ptr<UserProfileService> userProfile_;
};

}  // namespace UserProfilePackage
