#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"

namespace Engine {
class AssetStore;
}

namespace Platform {

// How a stand-in sign-in answers. Remembered: Success once an earlier sign-in on this data
// directory succeeded, else Canceled (a silent sign-in has nobody to ask).
enum class StandInSignInOutcome : int32_t { Remembered = 0, Success = 1, Canceled = 2, InternalError = 3 };
inline constexpr Engine::EnumEntry kStandInSignInOutcomeNames[] = {
    {"Remembered", 0}, {"Success", 1}, {"Canceled", 2}, {"InternalError", 3}};
constexpr Engine::EnumNames FieldEnumNames(StandInSignInOutcome) {
    return {"StandInSignInOutcome", kStandInSignInOutcomeNames};
}

// How the stand-in games service behaves ("Settings/GamesServiceStandInSettings"; the same
// members in games_services.json in the data directory override it).
struct GamesServiceStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/GamesServiceStandInSettings";
    static constexpr std::string_view kOverrideFile = "games_services.json";

    StandInSignInOutcome silentSignIn = StandInSignInOutcome::Remembered;
    StandInSignInOutcome interactiveSignIn = StandInSignInOutcome::Success;
    // Frames from a call to its callback; 0 answers in the same frame's late tick.
    int32_t answerFrames = 1;
    // Whether unlocks, increments and set-steps requests of known achievements succeed.
    bool progressSucceeds = true;
    std::string userId = "stand-in-player";
    std::string displayName = "Player";

    void Visit(Engine::FieldVisitor& v) {
        v.Field("silentSignIn", silentSignIn);
        v.Field("interactiveSignIn", interactiveSignIn);
        v.Field("answerFrames", answerFrames);
        v.Field("progressSucceeds", progressSucceeds);
        v.Field("userId", userId);
        v.Field("displayName", displayName);
    }

    // The asset, overridden member by member by games_services.json in the data directory; a
    // document that does not read is one warning and overrides nothing.
    static GamesServiceStandInSettings Load(const Engine::AssetStore& store,
                                            const std::filesystem::path& dataDirectory);
    // Applies the members of a JSON document over `settings`; false (settings unchanged, `problem`
    // saying why) when it is no object or a member has the wrong kind or range.
    static bool ApplyOverrides(const Engine::Json& document, GamesServiceStandInSettings& settings,
                               std::string& problem);
};

}  // namespace Platform
