/*
 * Hands out one shared manager, made by the factory on demand; without a factory it gives null.
 */
#include "services/consent_social_profile/consent/user_consent_manager_instance.h"

#include "services/consent_social_profile/consent/user_consent_manager.h"

namespace UCM {

std::shared_ptr<UserConsentManager> UserConsentManagerInstance::Instance() {
    if (!instance_ && factory_) instance_ = factory_();
    return instance_;
}

}  // namespace UCM
