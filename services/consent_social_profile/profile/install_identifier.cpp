#include "services/consent_social_profile/profile/install_identifier.h"

#include "engine/io/prefs.h"
#include "engine/io/protected_prefs.h"
#include "engine/random/uuid.h"

namespace UserProfilePackage {

std::string InstallIdentifier::Get(Engine::Prefs& prefs, Engine::ProtectedPrefs& protectedPrefs) {
    if (std::optional<std::string> kept = protectedPrefs.Get(kKey); kept && !kept->empty()) return *kept;
    std::string made = Engine::Uuid::NewV4().ToString();
    protectedPrefs.Set(kKey, made);
    prefs.Save();
    return made;
}

}  // namespace UserProfilePackage
