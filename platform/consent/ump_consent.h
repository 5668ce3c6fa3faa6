#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The consent SDK's consent status, numbered as the SDK numbers it.
enum class UmpConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view NameOf(UmpConsentStatus status);

// Whether the SDK asks the app to offer a way back to the privacy options.
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

// A failed SDK request, with the SDK's message.
struct UmpFormError {
    int code = 0;
    std::string message;
};

using UmpCallback = std::function<void(std::optional<UmpFormError>)>;

// The consent-management SDK's calls as the consent steps use them. Callbacks come on the main
// thread at a later frame, never inside the call that caused them.
class IUmpConsent {
public:
    virtual ~IUmpConsent() = default;
    // Asks for the consent information with the default request parameters.
    virtual void RequestConsentInfoUpdate(UmpCallback onDone) = 0;
    virtual UmpConsentStatus ConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
    // Loads the consent form; no error means it is ready to show.
    virtual void LoadConsentForm(UmpCallback onLoaded) = 0;
    // Shows the loaded consent form; the callback comes when it is dismissed.
    virtual void ShowConsentForm(UmpCallback onDismissed) = 0;
    virtual void ShowPrivacyOptionsForm(UmpCallback onDismissed) = 0;
    // Forgets the consent information (and the stored answer strings).
    virtual void Reset() = 0;
};

// The device's default shared preferences, read-only: where the SDK keeps its TCF strings.
class IDefaultSharedPreferences {
public:
    virtual ~IDefaultSharedPreferences() = default;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
};

}  // namespace Platform
