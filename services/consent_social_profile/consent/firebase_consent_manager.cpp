/*
 * Passes consent choices to Firebase and keeps them while Firebase cannot take them yet. The
 * public methods forward to a shared State, which tries the call at once; if Firebase is still
 * starting or refuses as not initialised, State stores the request and a retry loop repeats it
 * once a second. ApplyConsentFromUmp is the route from the consent form: it reads the stored
 * purposes string and turns it into the four signals. Nothing is sent without a consent service,
 * while the app, analytics and preferences services may be null.
 */
#include "services/consent_social_profile/consent/firebase_consent_manager.h"

#include <fmt/format.h>

#include <exception>
#include <map>

#include "engine/routines/operation_canceled.h"
#include "engine/routines/tasks.h"
#include "platform/analytics/firebase.h"
#include "platform/consent/ump_consent.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace UCM {

namespace {
constexpr std::string_view kTag = "[Firebase Consent Manager] ";

void Log(std::string_view message) {
    UserConsentLog::Log(std::string(kTag) + std::string(message));
}
void LogWarning(std::string_view message) {
    UserConsentLog::LogWarning(std::string(kTag) + std::string(message));
}
void LogError(std::string_view message) {
    UserConsentLog::LogError(std::string(kTag) + std::string(message));
}
}  // namespace

// Held by shared_ptr because the retry loops are coroutines that can outlast the manager;
// enable_shared_from_this lets a method hand its own state to a loop.
struct FirebaseConsentManager::State : std::enable_shared_from_this<State> {
    Services services;
    Engine::CancellationToken token;
    bool _hasPendingConsent = false;
    bool _hasPendingAnalyticsCollectionEnabled = false;
    bool _retryRunning = false;
    bool _retryAnalyticsCollectionRunning = false;
    bool _pendingAnalyticsStorage = false;
    bool _pendingAdStorage = false;
    bool _pendingAdUserData = false;
    bool _pendingAdPersonalization = false;
    bool _typesCached = false;

    // Only success is remembered, so a failed check is repeated, with its warning, on the next
    // call.
    bool EnsureTypesCached() {
        if (_typesCached) return true;
        if (!services.consent) {
            LogWarning("Firebase.Analytics.FirebaseAnalytics type not found in loaded assemblies.");
            return false;
        }
        _typesCached = true;
        return true;
    }

    void SetConsentSignals(bool a, bool s, bool u, bool p) {
        if (!EnsureTypesCached()) {
            Log("Firebase not found!");
            return;
        }
        if (services.app && services.app->DefaultInstance().empty()) {
            // Firebase starts in a later start-up step: the signals wait for it, as after a
            // refused call, but nothing failed.
            if (!_hasPendingConsent && !_retryRunning)
                Log("Firebase is still starting; the consent signals wait for it.");
            Pend(a, s, u, p);
            return;
        }
        try {
            const auto status = [](bool granted) {
                return granted ? Platform::FirebaseConsentStatus::Granted : Platform::FirebaseConsentStatus::Denied;
            };
            services.consent->SetConsent({{Platform::FirebaseConsentType::AnalyticsStorage, status(a)},
                                          {Platform::FirebaseConsentType::AdStorage, status(s)},
                                          {Platform::FirebaseConsentType::AdUserData, status(u)},
                                          {Platform::FirebaseConsentType::AdPersonalization, status(p)}});
            Log(fmt::format("Consent signals applied: analytics={} adStorage={} adUserData={} adPersonalization={}",
                            a, s, u, p));
            // Comes after SetConsent, so collection is not switched on when the signals are
            // refused. A FirebaseNotInitialized from this call is caught below too and queues all
            // four signals again.
            if (services.analytics) services.analytics->SetAnalyticsCollectionEnabled(true);
        } catch (const Platform::FirebaseNotInitialized&) {
            LogWarning("Firebase not yet initialized. Will retry automatically.");
            Pend(a, s, u, p);
        } catch (const std::exception& error) {
            LogError(fmt::format("Failed to set consent: {}", error.what()));
        }
    }

    // Only the newest signals are kept: a second call overwrites the first. The flag goes up
    // before the loop starts because the loop's condition reads it; if a loop is already running,
    // the new one returns at once and the running one picks up these values.
    void Pend(bool a, bool s, bool u, bool p) {
        _pendingAnalyticsStorage = a;
        _pendingAdStorage = s;
        _pendingAdUserData = u;
        _pendingAdPersonalization = p;
        _hasPendingConsent = true;
        RetryPendingConsentAsync(shared_from_this()).Forget();
    }

    void ApplyPendingConsent() {
        if (!_hasPendingConsent) return;
        // The flag stays set here, so the loop goes on and counts this as a used attempt.
        if (services.app && services.app->DefaultInstance().empty()) return;  // still starting
        // Cleared before the call, since a refusal goes through Pend and sets it again; clearing
        // it afterwards would drop that request.
        _hasPendingConsent = false;
        Log("Applying pending consent after Firebase init.");
        SetConsentSignals(_pendingAnalyticsStorage, _pendingAdStorage, _pendingAdUserData, _pendingAdPersonalization);
    }

    void SetAnalyticsCollectionEnabled(bool enabled) {
        if (!_typesCached && !services.consent) return;
        if (!EnsureTypesCached()) return;
        try {
            if (services.analytics) services.analytics->SetAnalyticsCollectionEnabled(enabled);
            Log(fmt::format("Analytics collection enabled: {}", enabled));
        } catch (const Platform::FirebaseNotInitialized&) {
            _hasPendingAnalyticsCollectionEnabled = true;
            LogWarning("Firebase not yet initialized. Will retry enabling analytics collection.");
            RetryAnalyticsCollectionAsync(shared_from_this()).Forget();
        } catch (const std::exception& error) {
            LogError(fmt::format("Failed to set analytics collection: {}", error.what()));
        }
    }

    void RetryAnalyticsCollection() {
        // Cleared first, as in ApplyPendingConsent, so that a refused call can raise it again and
        // keep the loop going.
        _hasPendingAnalyticsCollectionEnabled = false;
        SetAnalyticsCollectionEnabled(true);
    }

    // One loop of each kind at a time, a try a second of real time while its flag is pending; the
    // loop holds the state, and the manager's token ends it.
    static Engine::Task<void> RetryAsync(std::shared_ptr<State> self, bool State::*pending, bool State::*running,
                                         std::string_view gaveUp, void (State::*retry)()) {
        // The member pointers choose which pair of flags this loop works on, so the consent and
        // analytics loops run independently.
        if (self.get()->*running || !self->services.world) co_return;
        self.get()->*running = true;
        int attempts = 0;
        try {
            while (self.get()->*pending) {
                if (attempts >= MaxRetryAttempts) {
                    // Lowering the flag drops the request; a later one raises it again and starts
                    // a new loop with attempts back at 0.
                    self.get()->*pending = false;
                    LogWarning(gaveUp);
                    break;
                }
                // The wait comes before the try because the direct call has only just failed or
                // been held back. Real time keeps it counting while the game is paused.
                co_await Engine::Tasks::Delay(*self->services.world, 1.0f, Engine::DelayType::Realtime, self->token);
                ++attempts;
                (self.get()->*retry)();
            }
        } catch (const Engine::OperationCanceled&) {
        }
        // Reached after success, giving up and cancellation alike, because the catch above
        // swallows the cancellation; if it stayed set, no later loop of this kind could start.
        self.get()->*running = false;
    }
    static Engine::Task<void> RetryPendingConsentAsync(std::shared_ptr<State> self) {
        return RetryAsync(std::move(self), &State::_hasPendingConsent, &State::_retryRunning,
                          "Gave up waiting for Firebase after 60s.", &State::ApplyPendingConsent);
    }
    static Engine::Task<void> RetryAnalyticsCollectionAsync(std::shared_ptr<State> self) {
        return RetryAsync(std::move(self), &State::_hasPendingAnalyticsCollectionEnabled,
                          &State::_retryAnalyticsCollectionRunning,
                          "Gave up waiting for Firebase to enable analytics collection after 60s.",
                          &State::RetryAnalyticsCollection);
    }
};

FirebaseConsentManager::FirebaseConsentManager(Services services) : state_(std::make_shared<State>()) {
    state_->services = std::move(services);
    state_->token = retries_.token();
}

FirebaseConsentManager::~FirebaseConsentManager() {
    // The loops keep State alive by themselves, so without this they could go on trying after the
    // manager is gone.
    retries_.Cancel();
}

void FirebaseConsentManager::SetConsentSignals(bool analyticsStorage, bool adStorage, bool adUserData,
                                               bool adPersonalization) {
    state_->SetConsentSignals(analyticsStorage, adStorage, adUserData, adPersonalization);
}

void FirebaseConsentManager::SetConsent(bool granted) {
    SetConsentSignals(granted, granted, granted, granted);
}

void FirebaseConsentManager::SetAnalyticsCollectionEnabled(bool enabled) {
    state_->SetAnalyticsCollectionEnabled(enabled);
}

bool FirebaseConsentManager::FirebaseAvailable() {
    return state_->EnsureTypesCached();
}

std::string FirebaseConsentManager::GetAndroidDefaultSharedPrefsString(std::string_view key,
                                                                       std::string_view defaultValue) {
    if (!state_->services.sharedPreferences) {
        LogError(fmt::format("Failed to read {} from Android SharedPreferences: {}", key,
                             "the device has no shared preferences"));
        return std::string(defaultValue);
    }
    return state_->services.sharedPreferences->GetString(key, defaultValue);
}

void FirebaseConsentManager::ApplyConsentFromUmp() {
    const std::string purposes = GetAndroidDefaultSharedPrefsString(PurposeConsentsKey, "");
    // An empty string is treated as no stored choice, not as a refusal: signals sent earlier stay
    // as they are.
    if (purposes.empty()) {
        Log("IABTCF_PurposeConsents is empty, skipping consent apply.");
        return;
    }
    // Character n-1 holds purpose n, and a string too short for a purpose counts as not granted.
    // "1001" grants all four signals, "1000" all but ad personalisation, and "0001" none, since
    // purpose 4 counts only together with purpose 1.
    const bool purpose1 = purposes.size() >= 1 && purposes[0] == '1';
    const bool purpose4 = purposes.size() >= 4 && purposes[3] == '1';
    Log(fmt::format("IABTCF_PurposeConsents: {}, purpose1={}, purpose4={}", purposes, purpose1, purpose4));
    SetConsentSignals(purpose1, purpose1, purpose1, purpose1 && purpose4);
}

}  // namespace UCM
