#pragma once
#include <string>
#include <string_view>

namespace Engine {
class Prefs;
class ProtectedPrefs;
}  // namespace Engine

namespace UserProfilePackage {

// The device's unique identifier as this install knows it: a random UUID made on first use and
// kept in the preferences' protected slot, so the device identity the backend knows cannot be
// read out of prefs.json.
class InstallIdentifier {
public:
    static constexpr std::string_view kKey = "ombrel_install_id";
    static std::string Get(Engine::Prefs& prefs, Engine::ProtectedPrefs& protectedPrefs);
};

}  // namespace UserProfilePackage
