/*
 * Finds the device's two-letter country code. Get returns today's cached code if there is one, and
 * otherwise runs RunLookup, which asks the GeoIP endpoint and falls back on failure to the stored
 * code, however old. Codes from the network and from the store both pass through
 * NormalizeCountryCode, so callers see two lower-case letters or an empty string. Preview and
 * AddressForLog shorten what goes into the log.
 */
#include "services/consent_social_profile/consent/region_code.h"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/io/prefs.h"
#include "engine/routines/operation_canceled.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM::RegionUtility::Runtime {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The cached code when it is a code; a damaged one is said by its length only.
std::string CachedCode(const Engine::Prefs& prefs) {
    if (!prefs.HasKey(RegionCode::PrefKey)) return {};
    const std::string stored = prefs.GetString(RegionCode::PrefKey);
    if (auto code = NormalizeCountryCode(stored)) return *code;
    UserConsentLog::LogError(
        fmt::format("Cached region code is no two-letter code ({} characters); it is not used", stored.size()));
    return {};
}

// Holds references, so it must not outlive the settings and environment it was built from; in
// RunLookup the coroutine's own parameters keep both alive.
struct Lookup {
    const UserConsentSettings& settings;
    const ConsentEnvironment& environment;
    std::string address;  // for log lines

    // A null result means no response was read, as on a time-out; it is logged with http=0,
    // error=unknown and no body.
    void LogFailure(std::string_view reason, const Platform::HttpGetResult* result) const {
        UserConsentLog::Log(fmt::format("GeoIP failure. reason={} url={} http={} error={} bodyPreview={}", reason,
                                        address, result ? result->status : 0,
                                        result && !result->error.empty() ? result->error : "unknown",
                                        Preview(result ? result->body : "", settings.PreviewChars())));
    }
};

Engine::Task<std::string> RunLookup(std::shared_ptr<const UserConsentSettings> settings, ConsentEnvironment environment) {
    const Lookup lookup{*settings, environment, AddressForLog(settings->GeoIpUrl)};
    // Read up front, so each early exit below has its answer ready; it is empty when no usable
    // code is stored.
    const std::string cached = CachedCode(*environment.prefs);
    if (settings->GeoIpUrl.rfind("https://", 0) != 0) {
        UserConsentLog::LogError("GeoIP request exception. url=" + lookup.address + " msg=the address is not https");
        co_return cached;
    }
    // Without a network the request cannot succeed; asking would only wait for the resolver.
    if (!environment.InternetReachable()) {
        Platform::HttpGetResult offline;
        offline.error = "no internet connection";
        lookup.LogFailure("request_failed", &offline);
        co_return cached;
    }
    try {
        Engine::Task<Platform::HttpGetResult> request =
            environment.httpGet(settings->GeoIpUrl, settings->RequestTimeoutSeconds);
        const double started = environment.RealtimeSinceStartup();
        while (!request.IsCompleted()) {
            // The lookup's own limit, checked once a frame by the real-time clock, so a request
            // that never completes cannot hold the flow.
            if (environment.RealtimeSinceStartup() - started > settings->RequestTimeoutSeconds) {
                // The worker's request ends on its own time-out; its answer is not read.
                lookup.LogFailure("timeout", nullptr);
                co_return cached;
            }
            co_await environment.NextFrame();
        }
        const Platform::HttpGetResult result = co_await request;
        if (!result.ok) {
            lookup.LogFailure("request_failed", &result);
            co_return cached;
        }
        if (Trim(result.body).empty()) {
            lookup.LogFailure("empty_body", &result);
            co_return cached;
        }
        // With exceptions switched off, bad JSON comes back as a discarded value and is handled
        // here, not in the catch below.
        const nlohmann::json document = nlohmann::json::parse(result.body, nullptr, false);
        if (document.is_discarded()) {
            UserConsentLog::LogError("GeoIP parse error. url=" + lookup.address + " msg=the body is no JSON" +
                                     " bodyPreview=" + Preview(result.body, settings->PreviewChars()));
            co_return cached;
        }
        // An array, a missing key or a non-string value leaves country_code empty and so ends in
        // the missing-code branch.
        GeoIpResponse response;
        if (document.is_object())
            if (const auto at = document.find("country_code"); at != document.end() && at->is_string())
                response.country_code = at->get<std::string>();
        if (Trim(response.country_code).empty()) {
            UserConsentLog::LogError(fmt::format("GeoIP missing country_code. url={} http={} bodyPreview={}",
                                                 lookup.address, result.status,
                                                 Preview(result.body, settings->PreviewChars())));
            co_return cached;
        }
        // "US" comes out as "us"; "USA" is refused, logged as 3 characters, and the cached code is
        // returned instead.
        if (auto code = NormalizeCountryCode(response.country_code)) co_return *code;
        UserConsentLog::LogError(fmt::format("GeoIP country_code is no two-letter code ({} characters). url={}",
                                             response.country_code.size(), lookup.address));
        co_return cached;
    } catch (const Engine::OperationCanceled&) {
        // Cancellation has to reach the caller; swallowed here, it would look like a finished
        // lookup.
        throw;
    } catch (const std::exception& error) {
        UserConsentLog::LogError("GeoIP request exception. url=" + lookup.address + " msg=" + error.what());
    }
    co_return cached;
}

}  // namespace

std::optional<std::string> NormalizeCountryCode(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // Bytes are counted after trimming: "DE" with blanks around it passes and gives "de", while
    // "D" and "DEU" give nothing.
    if (trimmed.size() != 2) return std::nullopt;
    std::string code;
    for (char c : trimmed) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        code += c;
    }
    return code;
}

std::string Preview(std::string_view text, size_t limit) {
    if (text.empty()) return "<empty>";
    // One character more than the limit is taken, to tell a cut text from one that just fits: with
    // limit 5, "abcdef" becomes "abcde..." and "abcde" stays whole.
    std::string preview(text.substr(0, limit + 1));
    for (char& c : preview)
        if (c == '\r' || c == '\n') c = ' ';
    if (preview.size() > limit) preview = preview.substr(0, limit) + "...";
    return preview;
}

std::string AddressForLog(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

bool RegionCode::IsValid(std::string_view code) {
    // Length alone is enough in Get, where the answer is either a normalized code or empty.
    return code.size() == 2;
}

void RegionCode::ClearCache(Engine::Prefs& prefs) {
    prefs.DeleteKey(PrefKey);
    prefs.Save();
}

Engine::Task<std::string> RegionCode::Get(std::shared_ptr<const UserConsentSettings> settings,
                                          ConsentEnvironment environment) {
    Engine::Prefs& prefs = *environment.prefs;
    // bypassDailyCaches skips only this shortcut; RunLookup may still fall back to the stored
    // code. The test below compares calendar dates, not elapsed time: a code stored at 23:59 is
    // looked up again at 00:01.
    if (!environment.bypassDailyCaches && prefs.HasKey(PrefKey)) {
        if (!prefs.HasKey(DateKey)) {
            UserConsentLog::Log("No date saved for last successful geoip fetch.");
        } else if (prefs.GetString(DateKey) == environment.LocalDate()) {
            const std::string cached = CachedCode(prefs);
            if (!cached.empty()) {
                UserConsentLog::Log("Not fetching geoip, since last successful fetch was less than 1 day ago.");
                co_return cached;
            }
        }
    }
    const std::string answer = co_await RunLookup(settings, environment);
    // An empty answer is not stored, so the next call looks the region up again.
    if (IsValid(answer)) {
        prefs.SetString(PrefKey, answer);
        prefs.SetString(DateKey, environment.LocalDate());
        prefs.Save();
    }
    co_return answer;
}

}  // namespace UCM::RegionUtility::Runtime
