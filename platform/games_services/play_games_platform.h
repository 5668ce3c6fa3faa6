#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/date_time.h"

namespace Platform {

// How a sign-in ended.
enum class SignInStatus : int32_t { Success = 0, InternalError = 1, Canceled = 2 };
std::string_view NameOf(SignInStatus status);

// How a request for the games service's own screens ended.
enum class PlayGamesUIStatus : int32_t {
    Valid = 1,
    InternalError = -2,
    NotAuthorized = -3,
    VersionUpdateRequired = -4,
    Timeout = -5,
    UserClosedUI = -6,
    UiBusy = -12,
    NetworkError = -20,
};
std::string_view NameOf(PlayGamesUIStatus status);

// One achievement's progress as the games service keeps it.
struct PlayGamesAchievement {
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
    bool hidden = false;
    Engine::DateTime lastReportedDate;
};

// One achievement's texts; a text the service does not have is absent.
struct PlayGamesAchievementDescription {
    std::string id;
    std::optional<std::string> title;
    std::optional<std::string> achievedDescription;
    std::optional<std::string> unachievedDescription;
};

// The games service's calls the game makes (sign-in and achievements). Every call with a
// callback answers through it later, on the main thread; the queries answer at once.
class IPlayGamesPlatform {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using UICallback = std::function<void(PlayGamesUIStatus)>;
    using AchievementsCallback = std::function<void(std::optional<std::vector<PlayGamesAchievement>>)>;
    using DescriptionsCallback =
        std::function<void(std::optional<std::vector<PlayGamesAchievementDescription>>)>;
    using ResultCallback = std::function<void(bool)>;

    virtual ~IPlayGamesPlatform() = default;

    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes the platform instance; until then there is none.
    virtual void Activate() = 0;
    virtual bool HasInstance() const = 0;
    virtual bool IsAuthenticated() const = 0;
    // Without any user interface.
    virtual void Authenticate(SignInCallback callback) = 0;
    // May ask the player.
    virtual void ManuallyAuthenticate(SignInCallback callback) = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUserDisplayName() const = 0;
    virtual void ShowAchievementsUI(UICallback callback) = 0;
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    virtual void LoadAchievementDescriptions(DescriptionsCallback callback) = 0;
    virtual void UnlockAchievement(const std::string& id, ResultCallback callback) = 0;
    virtual void IncrementAchievement(const std::string& id, int32_t steps, ResultCallback callback) = 0;
    virtual void SetStepsAtLeast(const std::string& id, int32_t steps, ResultCallback callback) = 0;
};

}  // namespace Platform
