#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/routines/cancellation_token.h"

namespace Engine {
class World;
}

namespace Platform {
class IDefaultSharedPreferences;
class IFirebaseApp;
class IFirebaseAnalytics;
class IFirebaseConsent;
}  // namespace Platform

namespace UCM {

// Hands the user's consent to Firebase Analytics as its four consent signals and switches its
// collection on. Firebase is optional: without it every call says so and does nothing. Firebase
// may still be starting when consent is known; the call is then retried once a second of real
// time, up to 60 times. The retries end with the manager.
class FirebaseConsentManager {
public:
    static constexpr int MaxRetryAttempts = 60;
    static constexpr const char* PurposeConsentsKey = "IABTCF_PurposeConsents";

    struct Services {
        Engine::World* world = nullptr;
        std::shared_ptr<Platform::IFirebaseConsent> consent;
        std::shared_ptr<Platform::IFirebaseAnalytics> analytics;
        std::shared_ptr<Platform::IDefaultSharedPreferences> sharedPreferences;
        // When given, consent waits quietly while the app says Firebase has not started yet,
        // instead of making a call that is known to fail.
        std::shared_ptr<Platform::IFirebaseApp> app;
    };

    explicit FirebaseConsentManager(Services services);
    ~FirebaseConsentManager();
    FirebaseConsentManager(const FirebaseConsentManager&) = delete;
    FirebaseConsentManager& operator=(const FirebaseConsentManager&) = delete;

    // True = granted.
    void SetConsentSignals(bool analyticsStorage, bool adStorage, bool adUserData, bool adPersonalization);
    void SetConsent(bool granted);
    // The signals read from the TCF purpose string the consent SDK stored on the device.
    void ApplyConsentFromUmp();
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool FirebaseAvailable();
    std::string GetAndroidDefaultSharedPrefsString(std::string_view key, std::string_view defaultValue);

    struct State;

private:
    std::shared_ptr<State> state_;
    Engine::CancellationTokenSource retries_;
};

}  // namespace UCM
