#include "platform/consent/consent_stand_in_settings.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/device/stand_in_override_fields.h"

namespace Platform {

namespace {

using StandInOverrides::ReadBool;
using StandInOverrides::ReadFrames;
using StandInOverrides::ReadText;

constexpr const char* kTag = "[ConsentStandIn]";

// The text goes into a local that starts as the current value, so `out` changes only once the word
// is found in the list. An "update" of "later" leaves it alone and gives the problem "update is
// not one of ok error never".
bool ReadWord(const Engine::Json& document, const char* name, std::initializer_list<std::string_view> words,
              std::string& out, std::string& problem) {
    std::string word = out;
    if (!ReadText(document, name, word, problem)) return false;
    for (std::string_view known : words)
        if (word == known) {
            out = word;
            return true;
        }
    problem = std::string(name) + " is not one of";
    for (std::string_view known : words) problem += " " + std::string(known);
    return false;
}

// The type test has to come first, because get throws on a value that is no number. 2 passes; 2.0,
// "2" and 4 do not.
bool IsStatus(const Engine::Json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 3;
}

// A number 0 to 3, or an object of region codes to such numbers.
bool ReadStatus(const Engine::Json& document, ConsentStandInSettings& read, std::string& problem) {
    const auto at = document.find("statusAfterUpdate");
    if (at == document.end()) return true;
    if (IsStatus(*at)) {
        read.statusAfterUpdate = at->get<int>();
        return true;
    }
    if (at->is_object()) {
        // Filled aside and moved in whole, so an object replaces the earlier map instead of
        // merging with it: {"de":2} drops an earlier "us" entry. One bad entry rejects them all.
        std::map<std::string, int> byRegion;
        for (const auto& [region, status] : at->items()) {
            if (!IsStatus(status)) {
                problem = "statusAfterUpdate." + region + " is not a status from 0 to 3";
                return false;
            }
            byRegion[region] = status.get<int>();
        }
        read.statusByRegion = std::move(byRegion);
        return true;
    }
    problem = "statusAfterUpdate is not a status from 0 to 3 or an object of them by region";
    return false;
}

}  // namespace

bool ConsentStandInSettings::ApplyOverrides(const Engine::Json& document, ConsentStandInSettings& settings,
                                            std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // The first reader that fails ends the chain, so `problem` names that member, and the values
    // already read are dropped with this copy.
    ConsentStandInSettings read = settings;
    if (!ReadStatus(document, read, problem) || !ReadText(document, "region", read.region, problem) ||
        !ReadWord(document, "update", {"ok", "error", "never"}, read.update, problem) ||
        !ReadBool(document, "privacyOptionsRequired", read.privacyOptionsRequired, problem) ||
        !ReadWord(document, "formLoad", {"ok", "error", "never"}, read.formLoad, problem) ||
        !ReadWord(document, "formAnswer", {"consent", "deny", "error", "ask"}, read.formAnswer, problem) ||
        !ReadText(document, "purposeConsentsGiven", read.purposeConsentsGiven, problem) ||
        !ReadText(document, "purposeConsentsDenied", read.purposeConsentsDenied, problem) ||
        !ReadFrames(document, "answerFrames", read.answerFrames, problem))
        return false;
    settings = std::move(read);
    return true;
}

ConsentStandInSettings ConsentStandInSettings::Load(const Engine::AssetStore& store,
                                                    const std::filesystem::path& dataDirectory) {
    return StandInOverrides::Load<ConsentStandInSettings>(store, dataDirectory, kTag, "consent stand-in");
}

}  // namespace Platform
