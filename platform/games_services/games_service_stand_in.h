#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/serialization/json.h"
#include "platform/games_services/games_service_catalogue.h"
#include "platform/games_services/games_service_stand_in_settings.h"
#include "platform/games_services/play_games_platform.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Platform {

// Stands in for the phone's games service: sign-in that answers as configured, the achievements
// of the catalogue with their progress kept in <data dir>/achievements.json (with whether a
// sign-in ever succeeded there), and an achievements screen that is a placeholder window
// listing them, closed by its button. Calls are queued and answered in a late tick the
// configured number of frames later, never inside the call; each call is a JSON line in
// <data dir>/trace/games_services.jsonl, handed over in one go per frame. The trace and the store
// are written on a worker so that no frame waits for the disk (a trace append that rotates the
// file frees the oldest kept one, which takes milliseconds): the trace's lines in the order they
// were handed over, one append at a time; the store when something changed, at most once a
// second, one write at a time (what changes meanwhile goes in the next). Where the world's frames
// settle background jobs (tests that read the files after a frame) the trace is written in the
// late tick itself, and both are written on the frame thread when the service goes. Main thread
// only.
class GamesServiceStandIn final : public IPlayGamesPlatform, public Engine::ILateTickable {
public:
    static constexpr std::string_view kStoreFile = "achievements.json";
    static constexpr std::string_view kTraceFile = "trace/games_services.jsonl";
    static constexpr std::string_view kWindowTemplate = "UI/StandIns/GamesServiceAchievementsWindow";

    // An empty data directory keeps nothing and traces nothing.
    GamesServiceStandIn(Engine::World& world, GamesServiceStandInSettings settings,
                        GamesServiceCatalogue catalogue, std::filesystem::path dataDirectory);
    ~GamesServiceStandIn() override;
    GamesServiceStandIn(const GamesServiceStandIn&) = delete;
    GamesServiceStandIn& operator=(const GamesServiceStandIn&) = delete;

    // IPlayGamesPlatform
    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    bool HasInstance() const override { return activated_; }
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(SignInCallback callback) override;
    void ManuallyAuthenticate(SignInCallback callback) override;
    std::string GetUserId() const override;
    std::string GetUserDisplayName() const override;
    void ShowAchievementsUI(UICallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;
    void LoadAchievementDescriptions(DescriptionsCallback callback) override;
    void UnlockAchievement(const std::string& id, ResultCallback callback) override;
    void IncrementAchievement(const std::string& id, int32_t steps, ResultCallback callback) override;
    void SetStepsAtLeast(const std::string& id, int32_t steps, ResultCallback callback) override;

    // Closes the achievements window as its button does; false when none is open.
    bool CloseAchievementsWindow();
    bool windowOpen() const { return uiCallback_ != nullptr; }

    // Answers what is due and writes the trace and the store.
    void LateTick() override;
    // Starts writing the store on a worker when it changed since the last write, no write is
    // running and the last one started a second (60 frames) ago or more.
    void Flush();
    // Writes the store now, on this thread, when this run changed it (after a running write).
    void FlushNow();

    // An achievement's kept progress; steps 0 and locked for one never moved.
    struct Progress {
        int32_t steps = 0;
        bool unlocked = false;
        int64_t lastReportedTicks = 0;
    };
    Progress ProgressOf(const std::string& id) const;
    bool signedInBefore() const { return signedInBefore_; }
    size_t pendingAnswers() const { return queue_.size(); }
    const GamesServiceStandInSettings& settings() const { return settings_; }
    GamesServiceStandInSettings& mutableSettings() { return settings_; }
    const std::filesystem::path& storeFile() const { return storeFile_; }
    const std::filesystem::path& traceFile() const { return traceFile_; }

private:
    enum class Move { Unlock, Increment, SetAtLeast };
    void SignIn(bool interactive, SignInCallback callback);
    void Progression(Move move, const std::string& id, int32_t steps, ResultCallback callback);
    // Runs `answer` in the late tick `answerFrames` from now.
    void Later(std::function<void()> answer);
    void Trace(std::string_view call, Engine::Json fields);
    // Hands the frame's lines to the trace's writer: written on this thread when `now` or when
    // the frames settle background jobs, else on a worker.
    void WriteTrace(bool now);
    // Says a failed trace write once and turns the trace off.
    void TraceFailed(const std::string& failure);
    void Load();
    std::string StoreText() const;
    void OpenWindow();
    void CloseWindow(PlayGamesUIStatus status);
    std::string Listing() const;
    int64_t Frame() const;

    Engine::World* world_;
    GamesServiceStandInSettings settings_;
    GamesServiceCatalogue catalogue_;
    std::filesystem::path storeFile_;
    std::filesystem::path traceFile_;
    // The trace's writer, shared with the worker appending to it; none when the trace is off.
    struct TraceWriter;
    std::shared_ptr<TraceWriter> trace_;
    // Trace lines not yet handed over, each ending in a line break.
    std::string pendingTrace_;
    // The store's writer, shared with the worker writing it.
    struct StoreWriter;
    std::shared_ptr<StoreWriter> writer_;
    uint64_t generation_ = 0;
    int64_t lastStoreWrite_ = 0;
    struct Pending {
        int64_t frame;
        std::function<void()> answer;
    };
    std::deque<Pending> queue_;
    std::map<std::string, Progress> progress_;
    // Ids asked for that the catalogue does not hold: each is warned about once.
    std::set<std::string> unknownIds_;
    bool activated_ = false;
    bool debugLog_ = false;
    bool authenticated_ = false;
    bool signedInBefore_ = false;
    bool dirty_ = false;
    UICallback uiCallback_;
    Engine::Ref<Engine::GameObject> window_;
    Engine::Connection closeClick_;
};

}  // namespace Platform
