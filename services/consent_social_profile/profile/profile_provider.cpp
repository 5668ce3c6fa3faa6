#include "services/consent_social_profile/profile/profile_provider.h"

#include "engine/io/prefs.h"
#include "engine/io/protected_prefs.h"

namespace UserProfilePackage {

PlayerPrefsProfileProvider::PlayerPrefsProfileProvider(Engine::Prefs& prefs,
                                                       std::shared_ptr<Engine::ProtectedPrefs> protectedPrefs)
    : prefs_(prefs), protected_(std::move(protectedPrefs)) {
    secretKey_ = protected_->Get(kSecretKeyKey).value_or(std::string());
    id_ = prefs_.GetString(kIdKey);
    // A clear secret just sealed reaches the file now, not at the next save.
    prefs_.Save();
}

void PlayerPrefsProfileProvider::SetSecretKey(std::string value) {
    secretKey_ = std::move(value);
    protected_->Set(kSecretKeyKey, secretKey_);
    prefs_.Save();
}

void PlayerPrefsProfileProvider::SetId(std::string value) {
    id_ = std::move(value);
    prefs_.SetString(kIdKey, id_);
    prefs_.Save();
}

}  // namespace UserProfilePackage
