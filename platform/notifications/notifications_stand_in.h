#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/di/lifecycle_interfaces.h"
#include "engine/serialization/json.h"
#include "platform/notifications/notification_records.h"
#include "platform/notifications/notifications_stand_in_settings.h"

namespace Engine {
class World;
class AssetStore;
class TraceFile;
}  // namespace Engine

namespace Platform {

class NotificationsStandIn;

// One question to the player whether the app may post notifications; it stays pending for the
// configured number of frames, then holds the configured answer. Once the service is gone, an
// unanswered question reads as denied.
class StandInPermissionRequest {
public:
    StandInPermissionStatus Status();

private:
    friend class NotificationsStandIn;
    StandInPermissionRequest(std::weak_ptr<NotificationsStandIn*> service, int64_t answerFrame)
        : service_(std::move(service)), answerFrame_(answerFrame) {}

    std::weak_ptr<NotificationsStandIn*> service_;
    int64_t answerFrame_;
    bool answered_ = false;
    StandInPermissionStatus answer_ = StandInPermissionStatus::Pending;
};

// Stands in for the phone's local notification service: one channel and the scheduled
// notifications, kept in <data dir>/notifications.json so they outlive a run as they would on a
// phone. A notification is scheduled until its fire time passes on the service's clock (then it
// counts as delivered) or it is cancelled. The notification that opened the app is the launch
// intent given at start (-1: started from the launcher). Every call is a log line and a JSON line
// in <data dir>/trace/notifications.jsonl, written at once, or in one write at the end of a batch
// of calls. The store is written once per frame when something changed, and when the service
// goes. Main thread only.
class NotificationsStandIn final : public Engine::ILateTickable {
public:
    static constexpr std::string_view kStoreFile = "notifications.json";
    static constexpr std::string_view kTraceFile = "trace/notifications.jsonl";
    // Where an unreadable store is moved to.
    static constexpr std::string_view kSetAsideFile = "notifications.json.unreadable";

    // The service's clock: now as a UTC instant in engine ticks.
    using UtcClock = std::function<int64_t()>;

    // An empty data directory keeps nothing, traces nothing and reads no override.
    NotificationsStandIn(Engine::World& world, NotificationsStandInSettings settings,
                         std::filesystem::path dataDirectory, int32_t launchIntentId = -1);
    ~NotificationsStandIn() override;
    NotificationsStandIn(const NotificationsStandIn&) = delete;
    NotificationsStandIn& operator=(const NotificationsStandIn&) = delete;

    // The settings asset, overridden member by member by notifications_stand_in.json in the data
    // directory; a document that does not read is one warning and overrides nothing.
    static NotificationsStandInSettings LoadSettings(const Engine::AssetStore& store,
                                                     const std::filesystem::path& dataDirectory);
    // Applies the members of a JSON document over `settings`; false (settings unchanged, `problem`
    // saying why) when it is no object or a member has the wrong kind or range.
    static bool ApplyOverrides(const Engine::Json& document, NotificationsStandInSettings& settings,
                               std::string& problem);

    // Replaces the clock (the world's UTC clock by default).
    void SetUtcClock(UtcClock clock);

    // The channel of that id, or none.
    std::optional<StandInNotificationChannel> GetNotificationChannel(const std::string& id);
    // Registers the channel; one already registered under its id is replaced.
    void RegisterNotificationChannel(const StandInNotificationChannel& channel);

    // Schedules the notification under its id, replacing one of the same id.
    void SendNotificationWithExplicitID(const StandInNotification& notification);
    StandInNotificationStatus CheckScheduledNotificationStatus(int32_t id);
    // Cancels it, scheduled or shown; an unknown id changes nothing.
    void CancelNotification(int32_t id);
    void CancelAllNotifications();

    // The notification that opened the app, or none for a start from the launcher. Its content
    // is the stored notification of that id when there is one.
    std::optional<StandInNotificationIntent> GetLastNotificationIntent();

    // Asks the player (see StandInPermissionRequest).
    std::shared_ptr<StandInPermissionRequest> RequestPermission();
    // Whether the app may post now: the configured answer once it is given.
    bool HasPermission() const;

    // Between these the calls' trace lines are kept and written in one go when the outermost batch
    // ends (a start that replaces a thousand reminders is one write, not five thousand).
    void BeginBatch();
    void EndBatch();

    // Writes the store when it changed since the last write.
    void Flush();
    void LateTick() override;

    const NotificationsStandInSettings& settings() const { return settings_; }
    NotificationsStandInSettings& mutableSettings() { return settings_; }
    size_t notificationCount() const { return notifications_.size(); }
    const std::filesystem::path& storeFile() const { return storeFile_; }
    const std::filesystem::path& traceFile() const { return traceFile_; }
    int32_t launchIntentId() const { return launchIntentId_; }

private:
    friend class StandInPermissionRequest;
    struct Entry {
        StandInNotification notification;
        bool delivered = false;
    };
    int64_t Now() const;
    int64_t Frame() const;
    // Marks every notification whose time has come as delivered.
    void Deliver();
    void Load();
    bool ReadStore(const Engine::Json& document, std::string& problem);
    // The store as the JSON writer lays it out at one space a level.
    std::string StoreText() const;
    // `members`: the line's members after its frame and call, as JSON text ("id":3,"known":true).
    void Trace(std::string_view call, std::string_view members);
    void WriteTrace();
    void PermissionAnswered(StandInPermissionStatus answer);

    Engine::World* world_;
    NotificationsStandInSettings settings_;
    std::filesystem::path storeFile_;
    std::filesystem::path traceFile_;
    std::unique_ptr<Engine::TraceFile> trace_;
    // Trace lines not yet written, each ending in a line break.
    std::string pendingTrace_;
    int batchDepth_ = 0;
    UtcClock clock_;
    int32_t launchIntentId_;
    std::optional<StandInNotificationChannel> channel_;
    std::map<int32_t, Entry> notifications_;
    // No undelivered notification is due before this instant (it may be earlier than needed).
    int64_t earliestDue_ = std::numeric_limits<int64_t>::max();
    bool dirty_ = false;
    // Once the player has answered a request, the answer stands.
    bool answered_ = false;
    // What the requests reach the service through; it goes with the service.
    std::shared_ptr<NotificationsStandIn*> self_ = std::make_shared<NotificationsStandIn*>(this);
};

}  // namespace Platform
