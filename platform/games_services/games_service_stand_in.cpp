/*
 * Plays a games service inside the process: sign-in, an achievements window and progress kept in a
 * JSON file. Sign-in and progress requests are decided and traced at the call, while their effects
 * and callbacks wait in a queue that LateTick works off in order. LateTick then passes the new
 * trace lines on and, when something changed, the store's text to a background job. Those jobs
 * share ownership of the two writers, so they can finish after the service is gone. The destructor
 * writes what is left on its own thread.
 */
#include "platform/games_services/games_service_stand_in.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/io/trace_file.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Platform {

namespace {

constexpr const char* kTag = "[GamesServiceStandIn]";
// Frames between two writes of the store while it keeps changing.
constexpr int64_t kStoreWriteFrames = 60;
// More steps than any achievement can have: a store holding more was not written by us.
constexpr int64_t kMaxKeptSteps = 1'000'000;

SignInStatus StatusOf(StandInSignInOutcome outcome, bool signedInBefore) {
    switch (outcome) {
        case StandInSignInOutcome::Success:
            return SignInStatus::Success;
        case StandInSignInOutcome::InternalError:
            return SignInStatus::InternalError;
        case StandInSignInOutcome::Canceled:
            return SignInStatus::Canceled;
        case StandInSignInOutcome::Remembered:
            break;
    }
    // Only Remembered gets here: a player who has signed in before, in this run or according to
    // the store, succeeds, and a new one ends as Canceled.
    return signedInBefore ? SignInStatus::Success : SignInStatus::Canceled;
}

// `move` is the integer value of a Move and is used as an index unchecked, so the names must stand
// in the order of that enum and a new move needs a name here.
const char* MoveName(int move) {
    constexpr const char* kNames[] = {"UnlockAchievement", "IncrementAchievement", "SetStepsAtLeast"};
    return kNames[move];
}

}  // namespace

// One atomic write of the file at a time, and never an older state over a newer one: a write
// that finds a later generation on the disk does nothing.
struct GamesServiceStandIn::StoreWriter {
    explicit StoreWriter(std::filesystem::path path) : file(std::move(path)) {}
    void Write(uint64_t generation, const std::string& text) {
        std::lock_guard lock(mutex);
        // If FlushNow has written generation 5 while the job with generation 4 was still queued,
        // that job finds 4 > 5 false and leaves the file alone.
        if (generation > written) {
            if (Engine::IoResult result = Engine::FileSystem::WriteAllTextAtomic(file, text); result) {
                // Moves on only after a successful write, so a failed generation does not count as
                // being on the disk.
                written = generation;
            } else {
                std::lock_guard said(failureMutex);
                failure = result.error();
            }
        }
        // Cleared on every path, after a failed or outdated write too; otherwise Flush would never
        // queue another one.
        busy.store(false, std::memory_order_release);
    }
    // The last failure, once.
    std::string TakeFailure() {
        std::lock_guard lock(failureMutex);
        return std::exchange(failure, std::string());
    }

    const std::filesystem::path file;
    // Set by Flush before it queues a write and cleared at the end of Write, so Flush has at most
    // one write under way.
    std::atomic<bool> busy{false};
    // Held for the whole write; the frame thread never waits on it but when the service goes.
    std::mutex mutex;
    uint64_t written = 0;
    // Separate from `mutex`, so a frame can ask for the failure without waiting for a write that
    // is still busy with the disk.
    std::mutex failureMutex;
    std::string failure;
};

// The trace's file, appended to in the order the frames hand their lines over: one append at a
// time, each taking every line handed over before it started. After a failed append nothing more
// is written.
struct GamesServiceStandIn::TraceWriter {
    explicit TraceWriter(std::filesystem::path path) : file(std::move(path)) {}
    // Takes a frame's lines (leaving `lines` empty); true when no append is queued to take them.
    bool HandOver(std::string& lines) {
        std::lock_guard lock(mutex);
        // An empty buffer is swapped in without copying; otherwise the new lines go behind those
        // still waiting, which keeps them in frame order.
        if (handedOver.empty())
            handedOver.swap(lines);
        else
            handedOver += lines;
        lines.clear();
        // The old flag decides: the first hand-over gets true and its caller must queue an append.
        // Later ones get false until that append starts, because it will take their lines as well.
        return !std::exchange(queued, true);
    }
    // Appends every line handed over so far, on the calling thread.
    void Append() {
        // Taken before the lines are. If two threads took their lines first and then waited for
        // the file, the later lines could be written ahead of the earlier ones.
        std::lock_guard appending(appendMutex);
        std::string lines;
        {
            std::lock_guard lock(mutex);
            // The lines are taken and `queued` is cleared under one lock. A line handed over after
            // this finds the flag false and gets an append of its own, so none is left waiting
            // without one.
            lines.swap(handedOver);
            queued = false;
        }
        if (!lines.empty() && !off) {
            std::string_view text(lines);
            text.remove_suffix(1);  // the file adds the last line's break
            if (Engine::IoResult written = file.AppendLine(text); !written) {
                off = true;
                std::lock_guard lock(mutex);
                failure = written.error();
            }
        }
        // The buffer goes back for the next frame's lines, which then need no allocation.
        lines.clear();
        std::lock_guard lock(mutex);
        // Lines that arrived during the append stay where they are, and this buffer is then simply
        // freed.
        if (handedOver.empty()) handedOver.swap(lines);
    }
    // The failure of an append, once.
    std::string TakeFailure() {
        std::lock_guard lock(mutex);
        return std::exchange(failure, std::string());
    }

    // Held for the whole of an append: the file is one thread's at a time.
    std::mutex appendMutex;
    Engine::TraceFile file;
    // Read and written only under appendMutex, unlike the fields below, which `mutex` guards.
    bool off = false;
    // Guards the lines handed over, whether an append is queued for them and the failure.
    std::mutex mutex;
    std::string handedOver;
    bool queued = false;
    std::string failure;
};

std::string_view NameOf(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::Canceled:
            return "Canceled";
    }
    // Only a value outside the enum gets here.
    return "InternalError";
}

std::string_view NameOf(PlayGamesUIStatus status) {
    switch (status) {
        case PlayGamesUIStatus::Valid:
            return "Valid";
        case PlayGamesUIStatus::InternalError:
            return "InternalError";
        case PlayGamesUIStatus::NotAuthorized:
            return "NotAuthorized";
        case PlayGamesUIStatus::VersionUpdateRequired:
            return "VersionUpdateRequired";
        case PlayGamesUIStatus::Timeout:
            return "Timeout";
        case PlayGamesUIStatus::UserClosedUI:
            return "UserClosedUI";
        case PlayGamesUIStatus::UiBusy:
            return "UiBusy";
        case PlayGamesUIStatus::NetworkError:
            return "NetworkError";
    }
    return "InternalError";
}

GamesServiceStandIn::GamesServiceStandIn(Engine::World& world, GamesServiceStandInSettings settings,
                                         GamesServiceCatalogue catalogue, std::filesystem::path dataDirectory)
    : world_(&world), settings_(std::move(settings)), catalogue_(std::move(catalogue)) {
    // Without a data directory writer_ and trace_ stay null. The service then works in memory
    // only, and Trace, WriteTrace, Flush and FlushNow return at once.
    if (dataDirectory.empty()) return;
    storeFile_ = dataDirectory / kStoreFile;
    writer_ = std::make_shared<StoreWriter>(storeFile_);
    traceFile_ = dataDirectory / kTraceFile;
    trace_ = std::make_shared<TraceWriter>(traceFile_);
    // Comes last because it reads storeFile_ and checks the stored steps against the catalogue.
    Load();
}

// The click is disconnected first because its handler holds `this`. Answers still in the queue are
// dropped: their callbacks are not called and their progress is not applied. The trace and the
// store are then written on this thread, the trace also with lines that a worker has not yet
// taken.
GamesServiceStandIn::~GamesServiceStandIn() {
    closeClick_.Disconnect();
    if (window_) world_->Destroy(window_.Get());
    WriteTrace(true);
    FlushNow();
}

int64_t GamesServiceStandIn::Frame() const {
    return world_->time().frameCount();
}

void GamesServiceStandIn::SetDebugLogEnabled(bool enabled) {
    debugLog_ = enabled;
    Trace("SetDebugLogEnabled", {{"enabled", enabled}});
}

void GamesServiceStandIn::Activate() {
    // Until this is set, every sign-in is answered with InternalError, whatever outcome the
    // settings name.
    activated_ = true;
    Trace("Activate", Engine::Json::object());
}

void GamesServiceStandIn::Authenticate(SignInCallback callback) {
    SignIn(false, std::move(callback));
}

void GamesServiceStandIn::ManuallyAuthenticate(SignInCallback callback) {
    SignIn(true, std::move(callback));
}

// The status is fixed at the call, but authenticated_ changes only when the answer runs. A
// progress request made in between is therefore still judged as signed out and fails.
void GamesServiceStandIn::SignIn(bool interactive, SignInCallback callback) {
    const SignInStatus status =
        !activated_
            ? SignInStatus::InternalError
            : StatusOf(interactive ? settings_.interactiveSignIn : settings_.silentSignIn, signedInBefore_);
    Trace(interactive ? "ManuallyAuthenticate" : "Authenticate", {{"status", NameOf(status)}});
    Later([this, interactive, status, callback = std::move(callback)] {
        if (status == SignInStatus::Success) {
            authenticated_ = true;
            // Only the first successful sign-in changes what the store holds, so later ones cause
            // no write.
            if (!signedInBefore_) dirty_ = true;
            signedInBefore_ = true;
            Engine::Log::Info("{} Signed in as {} ({})", kTag, settings_.displayName,
                              interactive ? "interactive" : "silent");
        } else if (status == SignInStatus::InternalError) {
            // The service itself failed, which a player never causes: said as an error.
            Engine::Log::Error("{} {} sign-in failed: InternalError; the player stays signed out", kTag,
                               interactive ? "Interactive" : "Silent");
        } else {
            Engine::Log::Info("{} {} sign-in ended Canceled", kTag, interactive ? "Interactive" : "Silent");
        }
        // Called last, so that after a success the callback can already use GetUserId and request
        // progress.
        if (callback) callback(status);
    });
}

std::string GamesServiceStandIn::GetUserId() const {
    return authenticated_ ? settings_.userId : std::string();
}

std::string GamesServiceStandIn::GetUserDisplayName() const {
    return authenticated_ ? settings_.displayName : std::string();
}

void GamesServiceStandIn::ShowAchievementsUI(UICallback callback) {
    PlayGamesUIStatus refusal = PlayGamesUIStatus::Valid;
    if (!authenticated_)
        refusal = PlayGamesUIStatus::NotAuthorized;
    else if (uiCallback_)
        refusal = PlayGamesUIStatus::UiBusy;
    Trace("ShowAchievementsUI",
          {{"status", refusal == PlayGamesUIStatus::Valid ? "Shown" : NameOf(refusal)}});
    if (refusal != PlayGamesUIStatus::Valid) {
        Later([refusal, callback = std::move(callback)] {
            if (callback) callback(refusal);
        });
        return;
    }
    // A set uiCallback_ is what marks the screen as open, and CloseWindow calls it without a
    // check. A caller without a callback therefore gets one that does nothing.
    uiCallback_ = callback ? std::move(callback) : [](PlayGamesUIStatus) {};
    OpenWindow();
}

// Returns whether a screen was open. The window's close button and callers in code end the screen
// the same way, and a second call finds uiCallback_ empty and does nothing.
bool GamesServiceStandIn::CloseAchievementsWindow() {
    if (!uiCallback_) return false;
    CloseWindow(PlayGamesUIStatus::UserClosedUI);
    return true;
}

void GamesServiceStandIn::OpenWindow() {
    Engine::GameObject* window =
        world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(kWindowTemplate);
    // Without its window the screen cannot be closed by anyone, so it ends at once.
    if (!window) {
        CloseWindow(PlayGamesUIStatus::InternalError);
        return;
    }
    world_->DontDestroyOnLoad(window);
    window_ = window;
    // The list is filled once, on opening; progress made while the window is up does not show in
    // it. A template without this text or without the button still opens, and the missing part is
    // passed over.
    if (Engine::Transform* at = window->transform().Find("Window/Panel/List"))
        if (auto* list = at->gameObject().GetComponent<Engine::Text>()) list->SetText(Listing());
    if (Engine::Transform* at = window->transform().Find("Window/CloseButton"))
        if (auto* button = at->gameObject().GetComponent<Engine::Button>())
            closeClick_ = button->onClick().Subscribe([this] { CloseAchievementsWindow(); });
}

// uiCallback_ must be set. window_ may be null, as it is when the template gave no window.
void GamesServiceStandIn::CloseWindow(PlayGamesUIStatus status) {
    closeClick_.Disconnect();
    if (window_) world_->Destroy(window_.Get());
    window_ = nullptr;
    Trace("AchievementsUIClosed", {{"status", NameOf(status)}});
    // The exchange empties uiCallback_ now, while the old callback waits in the queue. A new
    // screen can thus be opened before the closing of this one has been answered.
    Later([status, callback = std::exchange(uiCallback_, nullptr)] { callback(status); });
}

// Gives one line for each catalogue entry, in catalogue order. An entry titled "Walker" with 3 of
// 10 steps reads "Walker: 3/10", and one without a title shows its id. A hidden entry gives away
// neither until it is unlocked.
std::string GamesServiceStandIn::Listing() const {
    std::string text;
    for (const GamesServiceCatalogue::Entry& entry : catalogue_.entries) {
        const Progress progress = ProgressOf(entry.id);
        if (!text.empty()) text += '\n';
        if (entry.hidden && !progress.unlocked) {
            text += "Hidden achievement";
            continue;
        }
        text += entry.title.empty() ? entry.id : entry.title;
        if (progress.unlocked)
            text += ": unlocked";
        else if (entry.incremental())
            text += ": " + std::to_string(progress.steps) + "/" + std::to_string(entry.totalSteps);
        else
            text += ": locked";
    }
    return text.empty() ? std::string("No achievements") : text;
}

void GamesServiceStandIn::LoadAchievements(AchievementsCallback callback) {
    Trace("LoadAchievements", {{"count", catalogue_.entries.size()}});
    // The list is built when the answer runs, not at the call. An unlock requested just before
    // stands ahead in the queue and is already included.
    Later([this, callback = std::move(callback)] {
        std::vector<PlayGamesAchievement> list;
        list.reserve(catalogue_.entries.size());
        for (const GamesServiceCatalogue::Entry& entry : catalogue_.entries) {
            const Progress progress = ProgressOf(entry.id);
            // Being unlocked comes first and gives 100 whatever the steps say. Otherwise 3 of 8
            // steps give 37.5, and an achievement without steps gives 0 without a division by its
            // zero total.
            const double percent = progress.unlocked     ? 100.0
                                   : entry.incremental() ? 100.0 * progress.steps / entry.totalSteps
                                                         : 0.0;
            list.push_back({entry.id, percent, progress.unlocked, entry.hidden && !progress.unlocked,
                            Engine::DateTime(progress.lastReportedTicks, Engine::DateTimeKind::Utc)});
        }
        if (callback) callback(std::move(list));
    });
}

void GamesServiceStandIn::LoadAchievementDescriptions(DescriptionsCallback callback) {
    Trace("LoadAchievementDescriptions", {{"count", catalogue_.entries.size()}});
    // Draws on the catalogue alone, so the texts do not depend on progress or on a sign-in.
    Later([this, callback = std::move(callback)] {
        std::vector<PlayGamesAchievementDescription> list;
        list.reserve(catalogue_.entries.size());
        for (const GamesServiceCatalogue::Entry& entry : catalogue_.entries)
            list.push_back({entry.id, entry.title, entry.achievedDescription, entry.unachievedDescription});
        if (callback) callback(std::move(list));
    });
}

void GamesServiceStandIn::UnlockAchievement(const std::string& id, ResultCallback callback) {
    // The 0 is a filler: for an unlock, Progression neither checks nor traces the steps.
    Progression(Move::Unlock, id, 0, std::move(callback));
}

void GamesServiceStandIn::IncrementAchievement(const std::string& id, int32_t steps,
                                               ResultCallback callback) {
    Progression(Move::Increment, id, steps, std::move(callback));
}

void GamesServiceStandIn::SetStepsAtLeast(const std::string& id, int32_t steps, ResultCallback callback) {
    Progression(Move::SetAtLeast, id, steps, std::move(callback));
}

// Shared by the three moves. Whether a request succeeds is settled here at the call, and the
// progress itself changes in the queued answer, where requests made earlier have already been
// applied.
void GamesServiceStandIn::Progression(Move move, const std::string& id, int32_t steps,
                                      ResultCallback callback) {
    const GamesServiceCatalogue::Entry* entry = catalogue_.Find(id);
    // insert reports true only the first time an id is seen, so a request repeated every frame
    // with an unknown id warns once.
    if (!entry && unknownIds_.insert(id).second)
        Engine::Log::Warning("{} No achievement '{}' in {}; requests for it fail", kTag, id,
                             GamesServiceCatalogue::kAssetName);
    const bool stepped = move != Move::Unlock;
    // A real service refuses steps for an achievement that has none, and steps below one.
    const bool ok = authenticated_ && settings_.progressSucceeds && entry &&
                    (!stepped || (entry->incremental() && steps > 0));
    Engine::Json fields = {{"id", id}};
    if (stepped) fields["steps"] = steps;
    fields["ok"] = ok;
    Trace(MoveName(static_cast<int>(move)), std::move(fields));
    // The total is captured as a number, so the answer needs no pointer into the catalogue.
    Later([this, move, id, steps, ok, total = entry ? entry->totalSteps : 0, callback = std::move(callback)] {
        if (ok) {
            Progress& progress = progress_[id];
            const Progress before = progress;
            if (move == Move::Unlock) {
                progress.unlocked = true;
                // An unlock also fills the steps, so that the count agrees with the unlocked
                // state.
                if (total > 0) progress.steps = total;
            } else {
                // The sum is made in 64 bits because `steps` may be close to the limit of int32_t.
                // With 8 of 10 steps, an increment of 5 reaches 13, is cut to 10 and unlocks.
                // Setting at least 4 on those 8 keeps 8, since this move never lowers the count.
                const int64_t reached = move == Move::Increment ? int64_t{progress.steps} + steps
                                                                : std::max(progress.steps, steps);
                progress.steps = static_cast<int32_t>(std::min<int64_t>(reached, total));
                if (progress.steps >= total) progress.unlocked = true;
            }
            // A request that changes nothing, such as unlocking twice, still answers with success
            // but keeps the old report time and causes no store write.
            if (progress.steps != before.steps || progress.unlocked != before.unlocked) {
                progress.lastReportedTicks = world_->clock().UtcNowTicks();
                dirty_ = true;
            }
        }
        if (callback) callback(ok);
    });
}

// Looks the id up without creating it, unlike progress_[id], so that merely listing achievements
// adds nothing to the store.
GamesServiceStandIn::Progress GamesServiceStandIn::ProgressOf(const std::string& id) const {
    const auto at = progress_.find(id);
    return at == progress_.end() ? Progress{} : at->second;
}

// The same delay is added to every answer, so the queue stays ordered by frame and LateTick need
// only look at its front. With answerFrames at 2, a request of frame 10 is answered in the late
// tick of frame 12.
void GamesServiceStandIn::Later(std::function<void()> answer) {
    queue_.push_back({Frame() + settings_.answerFrames, std::move(answer)});
}

void GamesServiceStandIn::LateTick() {
    const int64_t frame = Frame();
    // An answer may call again; what it queues for this frame is answered in this pass too.
    while (!queue_.empty() && queue_.front().frame <= frame) {
        // Taken off the queue before it runs, since the answer may add to the queue itself.
        std::function<void()> answer = std::move(queue_.front().answer);
        queue_.pop_front();
        answer();
    }
    // Both writes follow the answers, so that the trace lines and the progress these produced can
    // go out in the same frame.
    WriteTrace(false);
    Flush();
}

void GamesServiceStandIn::Trace(std::string_view call, Engine::Json fields) {
    if (!trace_) return;
    Engine::Json line = {{"frame", Frame()}, {"call", call}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    // Only collects the line in memory; WriteTrace hands over everything gathered since the last
    // time in one piece. The line break after each entry is what Append relies on when it cuts the
    // last character.
    pendingTrace_ += Engine::DumpJson(line, -1);
    pendingTrace_ += '\n';
}

void GamesServiceStandIn::WriteTrace(bool now) {
    if (!trace_) return;
    // An append on a worker that failed is said in the late tick after it.
    if (std::string failure = trace_->TakeFailure(); !failure.empty()) {
        TraceFailed(failure);
        return;
    }
    const Engine::WorldOptions& options = world_->options();
    // Tests that read the trace after a frame see what it wrote: the frame waits for the disk
    // there in any case.
    const bool here = now || (options.fixedFrameDelta && options.settleBackgroundJobs);
    // With `now` the work goes on even without new lines, because lines handed over earlier may
    // still be waiting for a worker.
    if (pendingTrace_.empty() && !now) return;
    const bool queue = !pendingTrace_.empty() && trace_->HandOver(pendingTrace_);
    if (here) {
        // After an append still running on a worker, and with what it left.
        trace_->Append();
        if (std::string failure = trace_->TakeFailure(); !failure.empty()) TraceFailed(failure);
    } else if (queue) {
        // The job holds its own reference to the writer, which therefore lives until the append
        // ends, even if trace_ is reset meanwhile.
        world_->GetOrCreateSystem<Engine::WorkerPool>().RunInBackground([trace = trace_] { trace->Append(); });
    }
}

void GamesServiceStandIn::TraceFailed(const std::string& failure) {
    // Said once; the game goes on without a trace.
    Engine::Log::Warning("{} The trace is off: {}", kTag, failure);
    // With trace_ null, Trace returns before it builds a line, so pendingTrace_ does not grow for
    // a file that is no longer written.
    trace_.reset();
    pendingTrace_.clear();
}

void GamesServiceStandIn::Flush() {
    if (!writer_) return;
    if (std::string failure = writer_->TakeFailure(); !failure.empty())
        Engine::Log::Warning("{} The achievements could not be kept: {}", kTag, failure);
    // dirty_ stays set while a write is under way, so the change is not lost but goes out in a
    // later frame.
    if (!dirty_ || writer_->busy.load(std::memory_order_acquire)) return;
    // A battle's kills move the counts every few frames; the disk hears of them once a second.
    if (generation_ > 0 && Frame() - lastStoreWrite_ < kStoreWriteFrames) return;
    lastStoreWrite_ = Frame();
    dirty_ = false;
    // Must come before the job is queued. Set afterwards, it could overwrite the clearing by a job
    // that has already finished, and no later write would start.
    writer_->busy.store(true, std::memory_order_release);
    // Nothing waits for the write: a headless frame does not wait out its disk syncs either.
    world_->GetOrCreateSystem<Engine::WorkerPool>().RunInBackground(
        [writer = writer_, generation = ++generation_, text = StoreText()] {
            // The text was built on the frame's thread when the job was made, so the worker never
            // touches progress_ while the game changes it.
            writer->Write(generation, text);
        });
}

void GamesServiceStandIn::FlushNow() {
    if (!writer_) return;
    // A write of this run may still be queued or running: this one waits for it, and the queued
    // one, older, then does nothing.
    if (dirty_ || generation_ > 0) {
        dirty_ = false;
        writer_->Write(++generation_, StoreText());
    }
    if (std::string failure = writer_->TakeFailure(); !failure.empty())
        Engine::Log::Warning("{} The achievements could not be kept: {}", kTag, failure);
}

std::string GamesServiceStandIn::StoreText() const {
    Engine::Json achievements = Engine::Json::object();
    // Goes through the progress, not the catalogue, so an id that the catalogue no longer lists
    // keeps its progress in the file.
    for (const auto& [id, progress] : progress_)
        achievements[id] = {{"unlocked", progress.unlocked},
                            {"steps", progress.steps},
                            {"lastReported", progress.lastReportedTicks}};
    return Engine::DumpJson(Engine::Json{{"signedIn", signedInBefore_}, {"achievements", achievements}}, 1);
}

void GamesServiceStandIn::Load() {
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(storeFile_, 1u << 22);
    // A missing file is the normal first start and gets no warning.
    if (!text && text.notFound()) return;
    Engine::Json document;
    std::string error;
    if (!text) {
        Engine::Log::Warning("{} {}; the achievements start afresh", kTag, text.error());
        return;
    }
    if (!Engine::ParseJson(text.value(), document, error) || !document.is_object()) {
        Engine::Log::Warning("{} {} does not read ({}); the achievements start afresh", kTag,
                             storeFile_.string(), error.empty() ? "not a JSON object" : error);
        return;
    }
    const auto signedIn = document.find("signedIn");
    // Read before the achievements, so a store without a usable list still remembers the sign-in
    // that StatusOf asks for.
    signedInBefore_ = signedIn != document.end() && signedIn->is_boolean() && signedIn->get<bool>();
    const auto list = document.find("achievements");
    if (list == document.end() || !list->is_object()) return;
    int tampered = 0;
    for (const auto& [id, item] : list->items()) {
        // A bad entry costs only itself; the others are still read.
        if (!item.is_object()) {
            ++tampered;
            continue;
        }
        Progress progress;
        const auto unlocked = item.find("unlocked");
        progress.unlocked = unlocked != item.end() && unlocked->is_boolean() && unlocked->get<bool>();
        const GamesServiceCatalogue::Entry* entry = catalogue_.Find(id);
        // An incremental achievement may hold no more than its total: 12 stored steps of 10 read
        // as 0 and are counted for the warning, while its unlocked state is kept. For an id that
        // is unknown or has no steps, the general limit applies.
        const int64_t most = entry && entry->incremental() ? entry->totalSteps : kMaxKeptSteps;
        const auto steps = item.find("steps");
        if (steps != item.end()) {
            if (steps->is_number_integer() && steps->get<int64_t>() >= 0 && steps->get<int64_t>() <= most)
                progress.steps = static_cast<int32_t>(steps->get<int64_t>());
            else
                ++tampered;  // not a count we wrote: read as none
        }
        const auto reported = item.find("lastReported");
        // LoadAchievements makes a DateTime from this number, so only ticks within its range are
        // taken. Anything else leaves the default and is not counted in the warning.
        if (reported != item.end() && reported->is_number_integer() && reported->get<int64_t>() >= 0 &&
            reported->get<int64_t>() <= Engine::DateTime::kMaxTicks)
            progress.lastReportedTicks = reported->get<int64_t>();
        progress_[id] = progress;
    }
    if (tampered > 0)
        Engine::Log::Warning(
            "{} {}: the steps of {} achievement(s) are no count from 0 to their total; they read as 0", kTag,
            storeFile_.string(), tampered);
}

}  // namespace Platform
