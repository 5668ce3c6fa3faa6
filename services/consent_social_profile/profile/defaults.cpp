/*
 * Keeps the profile client's shared instances, each created or adopted on demand. A given instance
 * wins over the stored one, and the stored one over building a new one.
 */
#include "services/consent_social_profile/profile/defaults.h"

#include "services/consent_social_profile/profile/grpc_services_provider.h"
#include "services/consent_social_profile/profile/profile_provider.h"

namespace UserProfilePackage {

std::shared_ptr<IProfileProvider> Defaults::ResolveOrBindProfileProvider(
    std::shared_ptr<IProfileProvider> provider,
    const std::function<std::shared_ptr<IProfileProvider>()>& make) {
    if (provider) profileProvider_ = std::move(provider);
    // If make gives null, nothing is stored and the next call tries again.
    if (!profileProvider_ && make) profileProvider_ = make();
    return profileProvider_;
}

std::shared_ptr<GrpcServicesProvider> Defaults::ResolveOrBindServicesProvider(
    const ClientConfig& config, std::shared_ptr<GrpcServicesProvider> provider) {
    if (provider) servicesProvider_ = std::move(provider);
    // The config matters only here; once a provider is stored, a different config has no effect.
    if (!servicesProvider_) servicesProvider_ = std::make_shared<GrpcServicesProvider>(config);
    return servicesProvider_;
}

void Defaults::RegisterUserProfile(const std::shared_ptr<UserProfileService>& service) {
    if (!userProfile_) userProfile_ = service;
}

}  // namespace UserProfilePackage
