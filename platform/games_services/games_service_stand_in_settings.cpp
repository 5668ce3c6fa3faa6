#include "platform/games_services/games_service_stand_in_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "platform/device/stand_in_override_fields.h"

namespace Platform {

namespace {

using StandInOverrides::ReadBool;
using StandInOverrides::ReadFrames;
using StandInOverrides::ReadText;

constexpr const char* kTag = "[GamesServiceStandIn]";

// An absent member counts as success and leaves `out` alone, so a document may name only what it
// changes. Names match exactly, case included: "Success" is taken, while "success" or the number 1
// fails.
bool ReadOutcome(const Engine::Json& document, const char* name, StandInSignInOutcome& out,
                 std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (at->is_string())
        for (const Engine::EnumEntry& entry : kStandInSignInOutcomeNames)
            if (at->get<std::string>() == entry.name) {
                out = static_cast<StandInSignInOutcome>(entry.value);
                return true;
            }
    problem = std::string(name) + " is not one of Remembered, Success, Canceled, InternalError";
    return false;
}

}  // namespace

bool GamesServiceStandInSettings::ApplyOverrides(const Engine::Json& document,
                                                 GamesServiceStandInSettings& settings,
                                                 std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // Members are read into a copy that is committed at the end. A document with a good
    // silentSignIn but a bad answerFrames therefore changes neither, and the chain stops there
    // with `problem` naming answerFrames.
    GamesServiceStandInSettings read = settings;
    if (!ReadOutcome(document, "silentSignIn", read.silentSignIn, problem) ||
        !ReadOutcome(document, "interactiveSignIn", read.interactiveSignIn, problem) ||
        !ReadFrames(document, "answerFrames", read.answerFrames, problem) ||
        !ReadBool(document, "progressSucceeds", read.progressSucceeds, problem) ||
        !ReadText(document, "userId", read.userId, problem) ||
        !ReadText(document, "displayName", read.displayName, problem))
        return false;
    settings = read;
    return true;
}

GamesServiceStandInSettings GamesServiceStandInSettings::Load(const Engine::AssetStore& store,
                                                              const std::filesystem::path& dataDirectory) {
    return StandInOverrides::Load<GamesServiceStandInSettings>(store, dataDirectory, kTag,
                                                               "games-service stand-in");
}

}  // namespace Platform
