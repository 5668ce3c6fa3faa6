#include "platform/notifications/notifications_stand_in.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/io/trace_file.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

namespace {

constexpr const char* kTag = "[NotificationsStandIn]";
// Nobody keeps a phone's permission question open for longer than this.
constexpr int32_t kMaxPendingFrames = 1'000'000;

Engine::Json ChannelJson(const StandInNotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", channel.importance},
            {"lockScreenVisibility", channel.lockScreenVisibility}};
}

Engine::Json NotificationJson(const StandInNotification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"fireTimeUtcTicks", n.fireTimeUtcTicks},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"group", n.group},
            {"showInForeground", n.showInForeground}};
}

bool ReadString(const Engine::Json& object, const char* name, std::string& out, std::string& problem) {
    const auto at = object.find(name);
    if (at == object.end() || !at->is_string()) {
        problem = std::string(name) + " is not a text";
        return false;
    }
    out = at->get<std::string>();
    return true;
}

template <typename Int>
bool ReadInt(const Engine::Json& object, const char* name, Int& out, std::string& problem) {
    const auto at = object.find(name);
    if (at == object.end() || !at->is_number_integer()) {
        problem = std::string(name) + " is not a whole number";
        return false;
    }
    const auto value = at->get<int64_t>();
    if (value < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
        problem = std::string(name) + " is out of range";
        return false;
    }
    out = static_cast<Int>(value);
    return true;
}

bool ReadBool(const Engine::Json& object, const char* name, bool& out, std::string& problem) {
    const auto at = object.find(name);
    if (at == object.end() || !at->is_boolean()) {
        problem = std::string(name) + " is not true or false";
        return false;
    }
    out = at->get<bool>();
    return true;
}

}  // namespace

StandInPermissionStatus StandInPermissionRequest::Status() {
    if (answered_) return answer_;
    const std::shared_ptr<NotificationsStandIn*> alive = service_.lock();
    if (!alive) return StandInPermissionStatus::Denied;
    NotificationsStandIn& service = **alive;
    if (service.Frame() < answerFrame_) return StandInPermissionStatus::Pending;
    answered_ = true;
    answer_ = service.settings_.permission == NotificationPermissionAnswer::Granted
                  ? StandInPermissionStatus::Allowed
                  : StandInPermissionStatus::Denied;
    service.PermissionAnswered(answer_);
    return answer_;
}

bool NotificationsStandIn::ApplyOverrides(const Engine::Json& document,
                                          NotificationsStandInSettings& settings, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    NotificationsStandInSettings read = settings;
    if (const auto at = document.find("permission"); at != document.end()) {
        bool known = false;
        if (at->is_string())
            for (const Engine::EnumEntry& entry : kNotificationPermissionAnswerNames)
                if (entry.name == at->get<std::string>()) {
                    read.permission = static_cast<NotificationPermissionAnswer>(entry.value);
                    known = true;
                }
        if (!known) {
            problem = "permission is neither Granted nor Denied";
            return false;
        }
    }
    if (const auto at = document.find("pendingFrames"); at != document.end()) {
        if (!at->is_number_integer() || at->get<int64_t>() < 0 || at->get<int64_t>() > kMaxPendingFrames) {
            problem = "pendingFrames is not a whole number from 0 to 1000000";
            return false;
        }
        read.pendingFrames = at->get<int32_t>();
    }
    settings = read;
    return true;
}

NotificationsStandInSettings NotificationsStandIn::LoadSettings(const Engine::AssetStore& store,
                                                                const std::filesystem::path& dataDirectory) {
    NotificationsStandInSettings settings;
    std::string problem;
    if (store.Exists(NotificationsStandInSettings::kAssetName)) {
        const Engine::JsonAsset asset = store.ReadJson(NotificationsStandInSettings::kAssetName);
        if (!asset || !ApplyOverrides(*asset.document, settings, problem))
            Engine::Log::Warning("{} {}: {}; the default notification settings apply", kTag, asset.file,
                                 asset ? problem : asset.error);
    }
    if (dataDirectory.empty()) return settings;
    const std::filesystem::path file = dataDirectory / NotificationsStandInSettings::kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 20);
    if (!text && text.notFound()) return settings;
    Engine::Json document;
    std::string error;
    if (!text) {
        // Something that is no file of ours (a pipe, a device, a folder) stands there.
        Engine::Log::Error("{} {}; the default notification settings apply", kTag, text.error());
        return settings;
    }
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ApplyOverrides(document, settings, problem))
        return settings;
    Engine::Log::Warning("{} {}: {}; it overrides nothing", kTag, file.string(), problem);
    return settings;
}

NotificationsStandIn::NotificationsStandIn(Engine::World& world, NotificationsStandInSettings settings,
                                           std::filesystem::path dataDirectory, int32_t launchIntentId)
    : world_(&world), settings_(settings), launchIntentId_(launchIntentId < 0 ? -1 : launchIntentId) {
    answered_ = settings_.pendingFrames <= 0;
    if (dataDirectory.empty()) return;
    storeFile_ = dataDirectory / kStoreFile;
    traceFile_ = dataDirectory / kTraceFile;
    trace_ = std::make_unique<Engine::TraceFile>(traceFile_);
    Load();
}

NotificationsStandIn::~NotificationsStandIn() {
    Flush();
}

void NotificationsStandIn::SetUtcClock(UtcClock clock) {
    clock_ = std::move(clock);
}

int64_t NotificationsStandIn::Now() const {
    return clock_ ? clock_() : world_->clock().UtcNowTicks();
}

int64_t NotificationsStandIn::Frame() const {
    return world_->time().frameCount();
}

void NotificationsStandIn::Trace(std::string_view call, Engine::Json fields) {
    if (!trace_) return;
    Engine::Json line = {{"frame", Frame()}, {"call", call}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    if (Engine::IoResult written = trace_->AppendLine(Engine::DumpJson(line, -1)); !written) {
        // Said once; the game goes on without a trace.
        Engine::Log::Warning("{} The trace is off: {}", kTag, written.error());
        trace_.reset();
    }
}

void NotificationsStandIn::Load() {
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(storeFile_);
    if (!text && text.notFound()) return;
    if (!text) {
        // Not a file of ours to move aside: the schedule starts empty and the next save replaces it.
        Engine::Log::Error("{} {}; the schedule starts empty", kTag, text.error());
        return;
    }
    Engine::Json document;
    std::string problem;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ReadStore(document, problem)) {
        Engine::Log::Info("{} Loaded {} notification(s){} from {}", kTag, notifications_.size(),
                          channel_ ? " and the channel" : "", storeFile_.string());
        return;
    }
    channel_.reset();
    notifications_.clear();
    const std::filesystem::path aside = storeFile_.parent_path() / kSetAsideFile;
    const Engine::IoResult moved = Engine::FileSystem::Move(storeFile_, aside, true);
    Engine::Log::Warning("{} {} does not read ({}); {}, and the schedule starts empty", kTag,
                         storeFile_.string(), problem,
                         moved ? "it is kept as " + aside.filename().string()
                               : "it could not be moved aside (" + moved.error() + ")");
    Trace("StoreSetAside", {{"problem", problem}});
}

bool NotificationsStandIn::ReadStore(const Engine::Json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    std::optional<StandInNotificationChannel> channel;
    if (const auto at = document.find("channel"); at != document.end() && !at->is_null()) {
        if (!at->is_object()) {
            problem = "channel is not an object";
            return false;
        }
        StandInNotificationChannel read;
        if (!ReadString(*at, "id", read.id, problem) || !ReadString(*at, "name", read.name, problem) ||
            !ReadString(*at, "description", read.description, problem) ||
            !ReadInt(*at, "importance", read.importance, problem) ||
            !ReadInt(*at, "lockScreenVisibility", read.lockScreenVisibility, problem))
            return false;
        channel = read;
    }
    std::map<int32_t, Entry> notifications;
    if (const auto at = document.find("notifications"); at != document.end()) {
        if (!at->is_array()) {
            problem = "notifications is not a list";
            return false;
        }
        for (const Engine::Json& item : *at) {
            if (!item.is_object()) {
                problem = "a notification is not an object";
                return false;
            }
            Entry entry;
            StandInNotification& n = entry.notification;
            if (!ReadInt(item, "id", n.id, problem) || !ReadString(item, "channel", n.channel, problem) ||
                !ReadString(item, "title", n.title, problem) || !ReadString(item, "text", n.text, problem) ||
                !ReadInt(item, "fireTimeUtcTicks", n.fireTimeUtcTicks, problem) ||
                !ReadString(item, "smallIcon", n.smallIcon, problem) ||
                !ReadString(item, "largeIcon", n.largeIcon, problem) ||
                !ReadString(item, "group", n.group, problem) ||
                !ReadBool(item, "showInForeground", n.showInForeground, problem) ||
                !ReadBool(item, "delivered", entry.delivered, problem))
                return false;
            notifications[n.id] = std::move(entry);
        }
    }
    channel_ = std::move(channel);
    notifications_ = std::move(notifications);
    earliestDue_ = std::numeric_limits<int64_t>::min();
    return true;
}

Engine::Json NotificationsStandIn::StoreDocument() const {
    Engine::Json list = Engine::Json::array();
    for (const auto& [id, entry] : notifications_) {
        Engine::Json item = NotificationJson(entry.notification);
        item["delivered"] = entry.delivered;
        list.push_back(std::move(item));
    }
    return {{"channel", channel_ ? ChannelJson(*channel_) : Engine::Json(nullptr)}, {"notifications", list}};
}

void NotificationsStandIn::Flush() {
    if (!dirty_ || storeFile_.empty()) return;
    dirty_ = false;
    if (Engine::IoResult written =
            Engine::FileSystem::WriteAllTextAtomic(storeFile_, Engine::DumpJson(StoreDocument(), 1));
        !written)
        Engine::Log::Warning("{} The schedule could not be kept: {}", kTag, written.error());
}

void NotificationsStandIn::LateTick() {
    Deliver();
    Flush();
}

void NotificationsStandIn::Deliver() {
    const int64_t now = Now();
    // Most looks find nothing due: only a pass that may deliver walks the list.
    if (now < earliestDue_) return;
    earliestDue_ = std::numeric_limits<int64_t>::max();
    for (auto& [id, entry] : notifications_) {
        if (entry.delivered) continue;
        if (entry.notification.fireTimeUtcTicks > now) {
            earliestDue_ = std::min(earliestDue_, entry.notification.fireTimeUtcTicks);
            continue;
        }
        entry.delivered = true;
        dirty_ = true;
        Engine::Log::Info("{} Notification {} is shown: {}", kTag, id, entry.notification.title);
        Trace("Delivered", {{"id", id}});
    }
}

std::optional<StandInNotificationChannel> NotificationsStandIn::GetNotificationChannel(
    const std::string& id) {
    const bool found = channel_ && channel_->id == id;
    Engine::Log::Info("{} GetNotificationChannel {}: {}", kTag, id, found ? "found" : "none");
    Trace("GetNotificationChannel", {{"id", id}, {"found", found}});
    if (!found) return std::nullopt;
    return channel_;
}

void NotificationsStandIn::RegisterNotificationChannel(const StandInNotificationChannel& channel) {
    Engine::Log::Info("{} RegisterNotificationChannel {} ({})", kTag, channel.id, channel.name);
    Trace("RegisterNotificationChannel", ChannelJson(channel));
    channel_ = channel;
    dirty_ = true;
}

void NotificationsStandIn::SendNotificationWithExplicitID(const StandInNotification& notification) {
    Engine::Log::Info("{} SendNotification {} at {} UTC ticks: {}", kTag, notification.id,
                      notification.fireTimeUtcTicks, notification.title);
    Trace("SendNotification", NotificationJson(notification));
    if (!channel_ || channel_->id != notification.channel)
        Engine::Log::Warning("{} Notification {} names the unregistered channel '{}'", kTag, notification.id,
                             notification.channel);
    notifications_[notification.id] = Entry{notification, false};
    earliestDue_ = std::min(earliestDue_, notification.fireTimeUtcTicks);
    dirty_ = true;
}

StandInNotificationStatus NotificationsStandIn::CheckScheduledNotificationStatus(int32_t id) {
    Deliver();
    StandInNotificationStatus status = StandInNotificationStatus::Unknown;
    if (auto found = notifications_.find(id); found != notifications_.end())
        status = found->second.delivered ? StandInNotificationStatus::Delivered
                                         : StandInNotificationStatus::Scheduled;
    Engine::Log::Info("{} CheckScheduledNotificationStatus {}: {}", kTag, id, NameOf(status));
    Trace("CheckScheduledNotificationStatus", {{"id", id}, {"status", NameOf(status)}});
    return status;
}

void NotificationsStandIn::CancelNotification(int32_t id) {
    const bool known = notifications_.erase(id) > 0;
    Engine::Log::Info("{} CancelNotification {}{}", kTag, id, known ? "" : " (none)");
    Trace("CancelNotification", {{"id", id}, {"known", known}});
    if (known) dirty_ = true;
}

void NotificationsStandIn::CancelAllNotifications() {
    Engine::Log::Info("{} CancelAllNotifications ({})", kTag, notifications_.size());
    Trace("CancelAllNotifications", {{"count", notifications_.size()}});
    if (!notifications_.empty()) dirty_ = true;
    notifications_.clear();
}

std::optional<StandInNotificationIntent> NotificationsStandIn::GetLastNotificationIntent() {
    Engine::Log::Info("{} GetLastNotificationIntent: {}", kTag, launchIntentId_);
    Trace("GetLastNotificationIntent", {{"id", launchIntentId_}});
    if (launchIntentId_ < 0) return std::nullopt;
    StandInNotificationIntent intent;
    intent.id = launchIntentId_;
    intent.channel = channel_ ? channel_->id : std::string();
    if (auto found = notifications_.find(launchIntentId_); found != notifications_.end())
        intent.notification = found->second.notification;
    else
        intent.notification.id = launchIntentId_;
    return intent;
}

std::shared_ptr<StandInPermissionRequest> NotificationsStandIn::RequestPermission() {
    const int32_t frames = answered_ ? 0 : settings_.pendingFrames;
    Engine::Log::Info("{} RequestPermission (the answer comes in {} frame(s))", kTag, frames);
    Trace("RequestPermission", {{"pendingFrames", frames}});
    return std::shared_ptr<StandInPermissionRequest>(new StandInPermissionRequest(self_, Frame() + frames));
}

void NotificationsStandIn::PermissionAnswered(StandInPermissionStatus answer) {
    answered_ = true;
    Engine::Log::Info("{} The player answers the permission request: {}", kTag, NameOf(answer));
    Trace("PermissionAnswered", {{"status", NameOf(answer)}});
}

bool NotificationsStandIn::HasPermission() const {
    return answered_ && settings_.permission == NotificationPermissionAnswer::Granted;
}

}  // namespace Platform
