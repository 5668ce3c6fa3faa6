#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "platform/analytics/stand_in_trace.h"
#include "platform/consent/consent_stand_in_settings.h"
#include "platform/consent/ump_consent.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Platform {

// Stands in for the consent-management SDK: an update ends with the configured status, the forms
// load and are answered as configured (or through a placeholder form with Consent and Do not
// consent), and the answer's TCF strings land in the device's default shared preferences,
// <data dir>/platform_shared_prefs.json. Every call is a line in <data dir>/trace/consent.jsonl.
// Callbacks come answerFrames frames after the call, in the tick.
class ConsentSdkStandIn final : public IUmpConsent, public IDefaultSharedPreferences, public Engine::ITickable {
public:
    static constexpr std::string_view kTraceFile = "consent.jsonl";
    static constexpr std::string_view kSharedPrefsFile = "platform_shared_prefs.json";
    static constexpr std::string_view kFormTemplate = "UI/StandIns/ConsentForm";
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";

    ConsentSdkStandIn(Engine::World& world, ConsentStandInSettings settings, std::filesystem::path dataDirectory);
    ~ConsentSdkStandIn() override;

    // A run nobody watches answers an asked form itself (Consent); off, it waits for a tap.
    void SetAnswerUnattended(bool unattended) { answerUnattended_ = unattended; }

    void RequestConsentInfoUpdate(UmpCallback onDone) override;
    UmpConsentStatus ConsentStatus() const override { return status_; }
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override;
    void LoadConsentForm(UmpCallback onLoaded) override;
    void ShowConsentForm(UmpCallback onDismissed) override;
    void ShowPrivacyOptionsForm(UmpCallback onDismissed) override;
    void Reset() override;

    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void Tick() override;

    const std::filesystem::path& traceFile() const { return trace_.file(); }
    bool formOpen() const;

private:
    void Later(std::function<void()> callback);
    // Shows a form ("consent" or "privacy_options") and answers it as configured.
    void ShowForm(std::string_view kind, UmpCallback onDismissed);
    void Answer(bool consent);
    void CloseForm();
    void StoreSharedPrefs();

    Engine::World* world_;
    ConsentStandInSettings settings_;
    std::filesystem::path sharedPrefsFile_;
    StandInTrace trace_;
    UmpConsentStatus status_ = UmpConsentStatus::Unknown;
    bool updated_ = false;
    bool answerUnattended_ = false;
    std::map<std::string, std::string, std::less<>> sharedPrefs_;
    std::deque<std::pair<int64_t, std::function<void()>>> later_;
    Engine::Ref<Engine::GameObject> form_;
    std::vector<Engine::Connection> formButtons_;
    UmpCallback formDismissed_;
    std::string formKind_;
};

}  // namespace Platform
