/*
 * Keeps the consent answers in the preference store and asks it again on every read, so no stored
 * answer is cached in the object. Setters of stored answers write one key and save at once, which
 * lets an answer outlive a run that ends early.
 */
#include "services/consent_social_profile/consent/user_consent_context.h"

#include <fmt/core.h>

#include <utility>

#include "engine/core/clock.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/io/prefs.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace UCM {

UserConsentContext::UserConsentContext(VersionNumber version, std::shared_ptr<Engine::Prefs> prefs,
                                       std::shared_ptr<const Engine::IClock> clock)
    : version_(std::move(version)), prefs_(std::move(prefs)), clock_(std::move(clock)) {}

// Two reads with different defaults expose an unreadable entry: a stored 1 gives 1 and 1, while a
// text gives 0 and 1 and is no answer.
bool UserConsentContext::HasIntAnswer(const char* key) const {
    // An entry of another kind reads as each default in turn.
    return prefs_->HasKey(key) && prefs_->GetInt(key, 0) == prefs_->GetInt(key, 1);
}

bool UserConsentContext::GdprConsent() const {
    return HasIntAnswer(kConsentKey) && prefs_->GetInt(kConsentKey) > 0;
}

// A refusal deletes the key instead of storing 0, so GdprEverAnswered turns false as well and the
// player counts as not yet asked.
void UserConsentContext::SetGdprConsent(bool consent) {
    if (consent)
        prefs_->SetInt(kConsentKey, 1);
    else
        prefs_->DeleteKey(kConsentKey);
    prefs_->Save();
}

bool UserConsentContext::GdprEverAnswered() const {
    return HasIntAnswer(kConsentKey);
}

bool UserConsentContext::AttEverAnswered() const {
    return HasIntAnswer(kAttKey);
}

bool UserConsentContext::CmpEverShown() const {
    const std::string text = prefs_->GetString(kCmpKey);
    if (text.empty()) return false;
    // Read as UTC because SetCmpAnswered writes the time in UTC; another zone would shift the age
    // by its offset.
    const auto answered = Engine::DateTime::Parse(text, Engine::TimeZone::Utc());
    if (!answered) {
        prefs_->DeleteKey(kCmpKey);
        return false;
    }
    const Engine::DateTime now = Engine::DateTime::UtcNow(*clock_);
    constexpr int64_t kFreshTicks = 30 * Engine::TimeSpan::kTicksPerDay;
    // The limit itself is out: an answer one tick short of 30 days counts, one of exactly 30 days
    // does not.
    return (now - *answered).Ticks() < kFreshTicks;
}

void UserConsentContext::SetAttAnswered() {
    prefs_->SetInt(kAttKey, 1);
    prefs_->Save();
}

void UserConsentContext::SetCmpAnswered() {
    prefs_->SetString(kCmpKey, Engine::DateTime::UtcNow(*clock_).ToString());
    prefs_->Save();
}

void UserConsentContext::ResetCmpAnswered() {
    prefs_->DeleteKey(kCmpKey);
    prefs_->Save();
}

void UserConsentContext::SaveVersionOfUcmAsCurrent() {
    prefs_->SetString(kVersionKey, version_.ToString());
    prefs_->Save();
    UserConsentLog::Log(fmt::format("Save current version of UCM: {}!", version_.ToString()));
}

void UserConsentContext::SaveTermsPrivacyVersion(const VersionNumber& version) {
    prefs_->SetString(kTermsPrivacyVersionKey, version.ToString());
    prefs_->Save();
}

// Compares the written form for equality, not for order, so an older and a newer stored version
// both fail to match. With nothing stored there is no match either.
bool UserConsentContext::IsTermsPrivacyVersionMatch(const VersionNumber& version) const {
    const std::string stored = prefs_->GetString(kTermsPrivacyVersionKey);
    return !stored.empty() && stored == version.ToString();
}

}  // namespace UCM
