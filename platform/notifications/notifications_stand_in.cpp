/*
 * Plays the phone's notification service from memory: one channel and a map of notifications by
 * id, mirrored in a JSON store. Calls log, add a trace line and mark the store dirty when they
 * change it. The late tick first marks due notifications as delivered, then writes the store once.
 * Trace lines gather in a buffer that is written at once, or when the outermost batch ends.
 * Permission requests are polled: the answer settles at the first status check on or after its
 * frame, and that check reports back to the service.
 */
#include "platform/notifications/notifications_stand_in.h"

#include <fmt/format.h>
#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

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

// A JSON text written straight into a string: the trace's thousands of lines and the store's
// thousand entries are no object trees built and walked again, only the same text.
void AppendJsonString(std::string& out, std::string_view text) {
    // Printable ASCII without quotes or backslashes is already its own JSON form and is copied
    // between quotes, an empty text included. A line break, a quote or any byte from 0x7f up sends
    // the whole text to the JSON library.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f && c != '"' &&
               c != '\\';
    });
    if (!plain) {
        // Escapes and bytes that are no UTF-8 read as they always have.
        out += Engine::DumpJson(Engine::Json(std::string(text)), -1);
        return;
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

// The members of one object, in order: compact (`indent` < 0) or one member a line.
class Members {
public:
    // Appends to the caller's string without clearing it, and that string must outlive this
    // object. Use one instance for each JSON object, since its first-member flag decides where
    // commas go.
    Members(std::string& out, int indent = -1) : out_(out), indent_(indent) {}
    Members& Add(std::string_view name, std::string_view value) {
        Name(name);
        AppendJsonString(out_, value);
        return *this;
    }
    // Without this overload a string literal would pick the bool one, because pointer to bool is a
    // built-in conversion and beats the one to string_view; the value would come out as true.
    Members& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    Members& Add(std::string_view name, const std::string& value) {
        return Add(name, std::string_view(value));
    }
    // bool is an integral type too, but on an equally good match a plain function wins over the
    // template below, so flags are written as words and not as 1 or 0.
    Members& Add(std::string_view name, bool value) {
        Name(name);
        out_ += value ? "true" : "false";
        return *this;
    }
    template <typename Int>
    requires std::is_integral_v<Int> Members& Add(std::string_view name, Int value) {
        Name(name);
        out_ += fmt::format_int(value).str();
        return *this;
    }
    // A member whose value the caller writes next.
    void Name(std::string_view name) {
        // The comma goes before each member but the first, so none trails at the end. At indent 1
        // a second member "id" adds a comma, a line break, one space and "id": with a space after
        // the colon; in compact form it adds just the comma and "id": with no spaces. The caller
        // must then write exactly one value.
        if (!first_) out_.push_back(',');
        first_ = false;
        if (indent_ >= 0) {
            out_.push_back('\n');
            out_.append(static_cast<size_t>(indent_), ' ');
        }
        AppendJsonString(out_, name);
        out_ += indent_ >= 0 ? ": " : ":";
    }
    bool empty() const { return first_; }
    std::string& out() { return out_; }

private:
    std::string& out_;
    int indent_;
    bool first_ = true;
};

// Serves both the trace and the store, so renaming a member here also needs the same change in
// ReadStore, which refuses a channel that lacks one of these.
void ChannelMembers(Members& m, const StandInNotificationChannel& channel) {
    m.Add("id", channel.id)
        .Add("name", channel.name)
        .Add("description", channel.description)
        .Add("importance", channel.importance)
        .Add("lockScreenVisibility", channel.lockScreenVisibility);
}

// Shared by the trace of a send and by the store. The delivered flag is not here because it
// belongs to the schedule's entry; StoreText adds it after these.
void NotificationMembers(Members& m, const StandInNotification& n) {
    m.Add("id", n.id)
        .Add("channel", n.channel)
        .Add("title", n.title)
        .Add("text", n.text)
        .Add("fireTimeUtcTicks", n.fireTimeUtcTicks)
        .Add("smallIcon", n.smallIcon)
        .Add("largeIcon", n.largeIcon)
        .Add("group", n.group)
        .Add("showInForeground", n.showInForeground);
}

// An object at `depth` of the store's one-space indentation, its members filled by `fill`.
template <typename Fill>
void AppendObject(std::string& out, int depth, Fill fill) {
    // Members sit one space deeper than the closing brace: at depth 2 they start after three
    // spaces and the brace after two. An object without members stays {} on one line.
    out.push_back('{');
    Members m(out, depth + 1);
    fill(m);
    if (!m.empty()) {
        out.push_back('\n');
        out.append(static_cast<size_t>(depth), ' ');
    }
    out.push_back('}');
}

// A trace line's members after its frame and call.
template <typename Fill>
std::string Fields(Fill fill) {
    // Gives bare members without braces, such as "id":7,"known":true, for Trace to place inside
    // its own object. An empty result tells Trace to leave out the joining comma.
    std::string out;
    Members m(out);
    fill(m);
    return out;
}

// The member is required: absent, null and non-text values fail alike, with `out` untouched and
// `problem` naming the member.
bool ReadString(const Engine::Json& object, const char* name, std::string& out, std::string& problem) {
    const auto at = object.find(name);
    if (at == object.end() || !at->is_string()) {
        problem = std::string(name) + " is not a text";
        return false;
    }
    out = at->get<std::string>();
    return true;
}

// Fractions are refused, even 4.0, because JSON keeps them as floating point. The value is
// compared as 64 bits before it is narrowed, so 3000000000 for a 32-bit member is reported as out
// of range instead of wrapping to a negative number.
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

// Only JSON's own true and false pass; 0, 1 and "true" are refused.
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

// Nothing pushes the answer; the caller polls for it. The first poll at or after the answer frame
// settles it and later polls repeat it, even once the service has gone.
StandInPermissionStatus StandInPermissionRequest::Status() {
    if (answered_) return answer_;
    // The request does not keep the service alive. When the service goes before the answer has
    // settled, the request reads as denied rather than pending, so a caller waiting for an answer
    // is not left polling.
    const std::shared_ptr<NotificationsStandIn*> alive = service_.lock();
    if (!alive) return StandInPermissionStatus::Denied;
    NotificationsStandIn& service = **alive;
    if (service.Frame() < answerFrame_) return StandInPermissionStatus::Pending;
    answered_ = true;
    // The setting is read at this poll, not when the request was made.
    answer_ = service.settings_.permission == NotificationPermissionAnswer::Granted
                  ? StandInPermissionStatus::Allowed
                  : StandInPermissionStatus::Denied;
    // Tells the service too, so that HasPermission can turn true and later requests need no wait.
    // Each request does this once, so two open requests leave two PermissionAnswered lines in the
    // trace.
    service.PermissionAnswered(answer_);
    return answer_;
}

bool NotificationsStandIn::ApplyOverrides(const Engine::Json& document,
                                          NotificationsStandInSettings& settings, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // Changes gather in a copy, so a good permission followed by a bad pendingFrames leaves
    // `settings` as it was. Absent members keep their value and unknown ones are ignored.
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
        // The kind is tested first because reading a number out of a text would throw. The range
        // is then checked at 64 bits, which makes the 32-bit read below lossless.
        if (!at->is_number_integer() || at->get<int64_t>() < 0 || at->get<int64_t>() > kMaxPendingFrames) {
            problem = "pendingFrames is not a whole number from 0 to 1000000";
            return false;
        }
        read.pendingFrames = at->get<int32_t>();
    }
    settings = read;
    return true;
}

// Two layers over the built-in defaults: the asset, then the file in the data directory. Each is
// applied whole or not at all, so a bad override file still leaves the asset's values in force.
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
    // Having no override file is the normal case and passes without a word; other read failures
    // are logged.
    if (!text && text.notFound()) return settings;
    Engine::Json document;
    std::string error;
    if (!text) {
        // Something that is no file of ours (a pipe, a device, a folder) stands there.
        Engine::Log::Error("{} {}; the default notification settings apply", kTag, text.error());
        return settings;
    }
    // Returns only when the document parsed and applied. Either failure leaves its reason in
    // `problem` and falls through to the one warning below.
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ApplyOverrides(document, settings, problem))
        return settings;
    Engine::Log::Warning("{} {}: {}; it overrides nothing", kTag, file.string(), problem);
    return settings;
}

// Any negative launch id becomes -1, the mark for a start from the launcher.
NotificationsStandIn::NotificationsStandIn(Engine::World& world, NotificationsStandInSettings settings,
                                           std::filesystem::path dataDirectory, int32_t launchIntentId)
    : world_(&world), settings_(settings), launchIntentId_(launchIntentId < 0 ? -1 : launchIntentId) {
    // With no frames to wait, the permission question counts as answered from the start, so
    // HasPermission follows the setting before anything is requested.
    answered_ = settings_.pendingFrames <= 0;
    // Leaving here keeps the store path empty and the trace null, which are what Flush and Trace
    // test before they touch the disk.
    if (dataDirectory.empty()) return;
    storeFile_ = dataDirectory / kStoreFile;
    traceFile_ = dataDirectory / kTraceFile;
    // The trace has to exist before Load, which adds a line when it sets a broken store aside.
    trace_ = std::make_unique<Engine::TraceFile>(traceFile_);
    Load();
}

NotificationsStandIn::~NotificationsStandIn() {
    // Lines held by a batch that is still open are written here and not lost. Nothing is delivered
    // at this point: a notification that came due since the last look is stored as undelivered,
    // and the next run delivers it.
    batchDepth_ = 0;
    WriteTrace();
    Flush();
}

void NotificationsStandIn::SetUtcClock(UtcClock clock) {
    clock_ = std::move(clock);
}

// A clock that was set replaces the world's. It must count the same UTC ticks as fireTimeUtcTicks,
// since Deliver compares the two directly.
int64_t NotificationsStandIn::Now() const {
    return clock_ ? clock_() : world_->clock().UtcNowTicks();
}

int64_t NotificationsStandIn::Frame() const {
    return world_->time().frameCount();
}

// Builds one compact line, for example
// {"frame":12,"call":"CancelNotification","id":7,"known":true}. `members` goes in as it is, so it
// must already be escaped and separated by commas, as Fields leaves it.
void NotificationsStandIn::Trace(std::string_view call, std::string_view members) {
    if (!trace_) return;
    pendingTrace_ += "{\"frame\":";
    pendingTrace_ += fmt::format_int(Frame()).str();
    pendingTrace_ += ",\"call\":";
    AppendJsonString(pendingTrace_, call);
    if (!members.empty()) {
        pendingTrace_.push_back(',');
        pendingTrace_.append(members);
    }
    pendingTrace_ += "}\n";
    // Outside a batch each line reaches the file at once; inside one it waits for EndBatch.
    if (batchDepth_ == 0) WriteTrace();
}

void NotificationsStandIn::WriteTrace() {
    if (pendingTrace_.empty()) return;
    // This view points into the pending buffer, so the buffer may be cleared only after the
    // append.
    std::string_view lines(pendingTrace_);
    lines.remove_suffix(1);  // the file adds the last line's break
    if (Engine::IoResult written = trace_ ? trace_->AppendLine(lines) : Engine::IoResult::Success();
        !written) {
        // Said once; the game goes on without a trace.
        Engine::Log::Warning("{} The trace is off: {}", kTag, written.error());
        // With the writer gone, Trace returns before adding anything, so the buffer does not grow
        // for the rest of the run.
        trace_.reset();
    }
    pendingTrace_.clear();
}

// Batches nest: after two BeginBatch calls the first EndBatch writes nothing and the second writes
// all the held lines in one append.
void NotificationsStandIn::BeginBatch() {
    ++batchDepth_;
}

void NotificationsStandIn::EndBatch() {
    // An EndBatch without its BeginBatch is ignored. Going below zero would keep Trace from seeing
    // depth 0 and hold its lines back.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) WriteTrace();
}

// A missing store is a quiet first start. One that cannot be read is left where it is, and one
// whose content is wrong is moved aside. In each case the schedule is empty and not marked dirty,
// so no new store is written until something changes.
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
    // Moving the file keeps its content for a look later; left in place, it would be replaced by
    // the next Flush. When the move fails the run still goes on, and the warning gives the reason.
    const Engine::IoResult moved = Engine::FileSystem::Move(storeFile_, aside, true);
    Engine::Log::Warning("{} {} does not read ({}); {}, and the schedule starts empty", kTag,
                         storeFile_.string(), problem,
                         moved ? "it is kept as " + aside.filename().string()
                               : "it could not be moved aside (" + moved.error() + ")");
    Trace("StoreSetAside", Fields([&](Members& m) { m.Add("problem", problem); }));
}

// Reads everything into locals and takes it over at the end, so one bad notification refuses the
// whole store and leaves the members as they were.
bool NotificationsStandIn::ReadStore(const Engine::Json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    std::optional<StandInNotificationChannel> channel;
    // Absent and null both mean that no channel is registered; null is what StoreText writes then.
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
            // When an id appears twice in the list, the later entry wins.
            notifications[n.id] = std::move(entry);
        }
    }
    channel_ = std::move(channel);
    notifications_ = std::move(notifications);
    // Forces the next Deliver to walk the whole list, which finds what fell due while the app was
    // not running and works out the real earliest time.
    earliestDue_ = std::numeric_limits<int64_t>::min();
    return true;
}

std::string NotificationsStandIn::StoreText() const {
    // Laid out as the JSON writer lays out a document at one space a level.
    std::string out;
    // A rough guess of 256 bytes an entry to spare regrowth; longer texts still fit, as the string
    // grows when needed.
    out.reserve(256 + notifications_.size() * 256);
    AppendObject(out, 0, [this](Members& store) {
        store.Name("channel");
        if (channel_)
            AppendObject(store.out(), 1, [this](Members& m) { ChannelMembers(m, *channel_); });
        else
            store.out() += "null";
        store.Name("notifications");
        std::string& text = store.out();
        if (notifications_.empty()) {
            text += "[]";
            return;
        }
        text += "[";
        bool first = true;
        // The map walks in ascending id order, so the same schedule gives the same text whatever
        // order it was sent in. Delivered entries are written too, which lets their status survive
        // a restart.
        for (const auto& [id, entry] : notifications_) {
            // The list's own line breaks are written by hand: two spaces before each object match
            // the depth 2 passed below, and one space before the closing bracket matches the
            // list's level.
            text += first ? "\n  " : ",\n  ";
            first = false;
            AppendObject(text, 2, [&held = entry](Members& m) {
                NotificationMembers(m, held.notification);
                m.Add("delivered", held.delivered);
            });
        }
        text += "\n ]";
    });
    return out;
}

void NotificationsStandIn::Flush() {
    if (!dirty_ || storeFile_.empty()) return;
    // Cleared before the write, so a disk that refuses gives one warning and not one each frame;
    // the next change sets it again and brings the next attempt.
    dirty_ = false;
    if (Engine::IoResult written = Engine::FileSystem::WriteAllTextAtomic(storeFile_, StoreText()); !written)
        Engine::Log::Warning("{} The schedule could not be kept: {}", kTag, written.error());
}

// Delivery comes first so that its flags go into this same frame's write. However many calls
// changed the schedule in a frame, the tick writes the store at most once.
void NotificationsStandIn::LateTick() {
    Deliver();
    Flush();
}

void NotificationsStandIn::Deliver() {
    const int64_t now = Now();
    // Most looks find nothing due: only a pass that may deliver walks the list.
    if (now < earliestDue_) return;
    // If nothing is left waiting the bound stays at this maximum, and walks stop until a new
    // notification lowers it.
    earliestDue_ = std::numeric_limits<int64_t>::max();
    for (auto& [id, entry] : notifications_) {
        if (entry.delivered) continue;
        // A fire time equal to now counts as due.
        if (entry.notification.fireTimeUtcTicks > now) {
            earliestDue_ = std::min(earliestDue_, entry.notification.fireTimeUtcTicks);
            continue;
        }
        entry.delivered = true;
        dirty_ = true;
        Engine::Log::Info("{} Notification {} is shown: {}", kTag, id, entry.notification.title);
        Trace("Delivered", Fields([&shown = id](Members& m) { m.Add("id", shown); }));
    }
}

// Only one channel is held, so any id but that of the latest registered one finds nothing. The
// caller gets a copy, and changing it does not change the service.
std::optional<StandInNotificationChannel> NotificationsStandIn::GetNotificationChannel(
    const std::string& id) {
    const bool found = channel_ && channel_->id == id;
    Engine::Log::Info("{} GetNotificationChannel {}: {}", kTag, id, found ? "found" : "none");
    Trace("GetNotificationChannel", Fields([&](Members& m) { m.Add("id", id).Add("found", found); }));
    if (!found) return std::nullopt;
    return channel_;
}

void NotificationsStandIn::RegisterNotificationChannel(const StandInNotificationChannel& channel) {
    Engine::Log::Info("{} RegisterNotificationChannel {} ({})", kTag, channel.id, channel.name);
    Trace("RegisterNotificationChannel", Fields([&](Members& m) { ChannelMembers(m, channel); }));
    // Replaces the held channel whatever its id. Notifications sent to the former one stay
    // scheduled and are still delivered.
    channel_ = channel;
    dirty_ = true;
}

void NotificationsStandIn::SendNotificationWithExplicitID(const StandInNotification& notification) {
    Engine::Log::Info("{} SendNotification {} at {} UTC ticks: {}", kTag, notification.id,
                      notification.fireTimeUtcTicks, notification.title);
    Trace("SendNotification", Fields([&](Members& m) { NotificationMembers(m, notification); }));
    // An unregistered channel brings only a warning; the notification is scheduled all the same.
    if (!channel_ || channel_->id != notification.channel)
        Engine::Log::Warning("{} Notification {} names the unregistered channel '{}'", kTag, notification.id,
                             notification.channel);
    // Sending an id again replaces its entry and clears the delivered flag, so a notification
    // already shown is armed anew.
    notifications_[notification.id] = Entry{notification, false};
    // Keeps Deliver's bound true for the new entry. A fire time already past is delivered at the
    // next look, not inside this call.
    earliestDue_ = std::min(earliestDue_, notification.fireTimeUtcTicks);
    dirty_ = true;
}

StandInNotificationStatus NotificationsStandIn::CheckScheduledNotificationStatus(int32_t id) {
    // Looks at the clock first, so a notification that fell due since the last late tick already
    // reads as Delivered here. The changed flag reaches the store with the next Flush.
    Deliver();
    StandInNotificationStatus status = StandInNotificationStatus::Unknown;
    if (auto found = notifications_.find(id); found != notifications_.end())
        status = found->second.delivered ? StandInNotificationStatus::Delivered
                                         : StandInNotificationStatus::Scheduled;
    Engine::Log::Info("{} CheckScheduledNotificationStatus {}: {}", kTag, id, NameOf(status));
    Trace("CheckScheduledNotificationStatus",
          Fields([&](Members& m) { m.Add("id", id).Add("status", NameOf(status)); }));
    return status;
}

// Removes delivered entries as well as waiting ones; afterwards the id's status is Unknown.
// Cancelling an id that is not held leaves the store unmarked.
void NotificationsStandIn::CancelNotification(int32_t id) {
    const bool known = notifications_.erase(id) > 0;
    Engine::Log::Info("{} CancelNotification {}{}", kTag, id, known ? "" : " (none)");
    Trace("CancelNotification", Fields([&](Members& m) { m.Add("id", id).Add("known", known); }));
    if (known) dirty_ = true;
}

void NotificationsStandIn::CancelAllNotifications() {
    Engine::Log::Info("{} CancelAllNotifications ({})", kTag, notifications_.size());
    Trace("CancelAllNotifications", Fields([&](Members& m) { m.Add("count", notifications_.size()); }));
    // Tested before the clear, which would make the list look empty and leave the old schedule in
    // the store.
    if (!notifications_.empty()) dirty_ = true;
    notifications_.clear();
}

// The launch id is not used up, so each call in a run names the same notification.
std::optional<StandInNotificationIntent> NotificationsStandIn::GetLastNotificationIntent() {
    Engine::Log::Info("{} GetLastNotificationIntent: {}", kTag, launchIntentId_);
    Trace("GetLastNotificationIntent", Fields([&](Members& m) { m.Add("id", launchIntentId_); }));
    if (launchIntentId_ < 0) return std::nullopt;
    StandInNotificationIntent intent;
    intent.id = launchIntentId_;
    // This is the channel registered now, which may differ from the one the notification itself
    // names.
    intent.channel = channel_ ? channel_->id : std::string();
    // The opened notification may no longer be in the schedule, for instance after a cancel. The
    // intent then carries the id alone, with the other members at their defaults.
    if (auto found = notifications_.find(launchIntentId_); found != notifications_.end())
        intent.notification = found->second.notification;
    else
        intent.notification.id = launchIntentId_;
    return intent;
}

std::shared_ptr<StandInPermissionRequest> NotificationsStandIn::RequestPermission() {
    // Once the question is answered, further requests settle at their first poll. Before that, a
    // request in frame 200 with pendingFrames 3 reads as pending through frame 202 and settles
    // from 203 on.
    const int32_t frames = answered_ ? 0 : settings_.pendingFrames;
    Engine::Log::Info("{} RequestPermission (the answer comes in {} frame(s))", kTag, frames);
    Trace("RequestPermission", Fields([&](Members& m) { m.Add("pendingFrames", frames); }));
    return std::shared_ptr<StandInPermissionRequest>(new StandInPermissionRequest(self_, Frame() + frames));
}

void NotificationsStandIn::PermissionAnswered(StandInPermissionStatus answer) {
    // Kept for this run only: the store holds the channel and the notifications, so with a wait
    // configured the next run starts unanswered again.
    answered_ = true;
    Engine::Log::Info("{} The player answers the permission request: {}", kTag, NameOf(answer));
    Trace("PermissionAnswered", Fields([&](Members& m) { m.Add("status", NameOf(answer)); }));
}

// A Granted setting is not enough by itself: until the question is answered this stays false, and
// with a wait configured that takes a request whose status is polled.
bool NotificationsStandIn::HasPermission() const {
    return answered_ && settings_.permission == NotificationPermissionAnswer::Granted;
}

}  // namespace Platform
