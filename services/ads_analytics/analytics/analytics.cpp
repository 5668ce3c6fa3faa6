/*
 * Fans each game event out to the connected platforms whose tags accept it, or queues it while
 * sending is held back. Every Track method either sends at once or appends a closure to the queue.
 * Unlock starts a coroutine that drains the queue in order, one event per frame, until it is
 * empty, locked again or cancelled. Queue, lock flag and cancellation source live in a shared
 * State, which the coroutine holds for itself, so it can wind down after the Analytics object is
 * gone.
 */
#include "services/ads_analytics/analytics/analytics.h"

#include <exception>
#include <utility>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/tasks.h"

namespace Thornvale::Analytics {

namespace {

constexpr const char* kTag = "[Analytics]";

// Whether the platform takes an event of that tag: an untagged event goes everywhere, a tagged
// one to the platforms carrying the tag, and a "debug" platform hears everything.
bool ShouldSend(IAnalyticsPlatform& platform, const std::string& tag) {
    if (tag.empty()) return true;
    // For the tag "ads", a platform tagged {"ads"} or {"debug"} takes the event and one tagged
    // {"revenue"} does not. A platform with no tags gets untagged events only.
    const std::vector<std::string> tags = platform.Tags();
    for (const std::string& own : tags)
        if (own == tag) return true;
    for (const std::string& own : tags)
        if (own == "debug") return true;
    return false;
}

// What an event is, with the platform call that sends it.
using PlatformCall = std::function<void(IAnalyticsPlatform&)>;

}  // namespace

// Shared between the facade and a running drain. A non-null cancellation means a drain is in
// progress, and its address identifies which one.
struct Analytics::State {
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
    NextFrame nextFrame;
    bool locked = false;
    std::deque<Send> buffered;
    std::shared_ptr<Engine::CancellationTokenSource> cancellation;

    bool EnsurePlatformsAreAvailable() const {
        if (!platforms.empty()) return true;
        Engine::Log::Warning("{} No analytics platforms connected", kTag);
        return false;
    }
    // `select` says whether a platform takes the event; each platform's failure loses only its copy.
    template <typename Select>
    void ForPlatforms(const std::string& eventName, Select select, const PlatformCall& call) {
        if (!EnsurePlatformsAreAvailable()) return;
        for (const std::shared_ptr<IAnalyticsPlatform>& platform : platforms) {
            // The try sits inside the loop so the remaining platforms still get the event. The
            // selection is inside it too, so a platform that throws while giving its tags is
            // handled alike. Null entries are skipped.
            try {
                if (platform && select(*platform)) call(*platform);
            } catch (const std::exception& e) {
                Engine::Log::Error("{} A platform failed on the event \"{}\": {}", kTag, eventName, e.what());
            } catch (...) {
                Engine::Log::Error("{} A platform failed on the event \"{}\"", kTag, eventName);
            }
        }
    }
    void ForTag(const std::string& tag, const std::string& eventName, const PlatformCall& call) {
        ForPlatforms(
            eventName, [&](IAnalyticsPlatform& p) { return ShouldSend(p, tag); }, call);
    }
    void ForTags(const std::vector<std::string>& tags, const std::string& eventName,
                 const PlatformCall& call) {
        // One matching tag is enough, and a platform matching several still gets a single copy. An
        // empty list reaches no platform, not even a "debug" one, unlike an empty single tag,
        // which reaches them all.
        ForPlatforms(
            eventName,
            [&](IAnalyticsPlatform& p) {
                for (const std::string& tag : tags)
                    if (ShouldSend(p, tag)) return true;
                return false;
            },
            call);
    }
};

Analytics::Analytics(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms, NextFrame nextFrame)
    : state_(std::make_shared<State>()) {
    state_->platforms = std::move(platforms);
    state_->nextFrame = std::move(nextFrame);
}

Analytics::Analytics(Engine::Injector& injector)
    : Analytics(injector.GetAll<IAnalyticsPlatform>(),
                // The world outlives its services; holding it here would keep it alive in a loop.
                [world = injector.TryGet<Engine::World>().get()](Engine::CancellationToken token) {
                    // With no world there is no frame to wait for, so the drain receives an
                    // already cancelled task.
                    if (!world) return Engine::Task<void>::FromCanceled();
                    return Engine::Tasks::NextFrame(*world, std::move(token));
                }) {}

Analytics::~Analytics() {
    // Cancels the drain if one is waiting for its frame; events still queued are not sent from
    // here.
    StopBufferedEventsSending();
}

bool Analytics::locked() const {
    return state_->locked;
}

size_t Analytics::bufferedCount() const {
    return state_->buffered.size();
}

bool Analytics::draining() const {
    return state_->cancellation != nullptr;
}

bool Analytics::ShouldBufferEvents() const {
    // Each condition protects the order of events. A queue left over from a stopped drain keeps
    // new events behind the old ones until the next Unlock, even though nothing is locked. The
    // cancellation covers the drain's last wait, when the queue is already empty but the drain is
    // still running.
    return state_->locked || !state_->buffered.empty() || state_->cancellation != nullptr;
}

// The closure receives the State as an argument and does not capture this, so it stays valid
// whoever runs it, now or during a drain.
void Analytics::TrackOrBuffer(Send send) {
    if (ShouldBufferEvents())
        state_->buffered.push_back(std::move(send));
    else
        send(*state_);
}

void Analytics::TrackGameEvent(const std::string& eventName) {
    // The outer lambda copies its values because it may run many frames later. The inner one can
    // use references, as it is called before the outer one returns.
    TrackOrBuffer([eventName](State& s) {
        s.ForTag({}, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName); });
    });
}

void Analytics::TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) {
    TrackOrBuffer([eventName, paramName, param](State& s) {
        s.ForTag({}, eventName,
                 [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& param) {
    TrackOrBuffer([eventName, paramName, param](State& s) {
        s.ForTag({}, eventName,
                 [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) {
    // The empty tag stands for every platform, and the buffering decision is left to the tagged
    // overload.
    TrackGameEventWithTag(std::string(), eventName, parameters);
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName) {
    TrackOrBuffer([tag, eventName](State& s) {
        s.ForTag(tag, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName); });
    });
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const std::string& paramName, int32_t param) {
    TrackOrBuffer([tag, eventName, paramName, param](State& s) {
        s.ForTag(tag, eventName,
                 [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const std::string& paramName, const std::string& param) {
    TrackOrBuffer([tag, eventName, paramName, param](State& s) {
        s.ForTag(tag, eventName,
                 [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& eventName,
                                      const ParameterDictionary& parameters) {
    // Tests the buffer state here instead of through TrackOrBuffer so that an immediate send uses
    // the caller's dictionary directly; it is copied only when the event has to wait.
    if (!ShouldBufferEvents()) {
        state_->ForTag(tag, eventName,
                       [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
        return;
    }
    // A snapshot: what the caller changes afterwards does not reach the queued event.
    state_->buffered.push_back([tag, eventName, parameters](State& s) {
        s.ForTag(tag, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
    });
}

void Analytics::TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName) {
    // The tag-list overloads follow the same pattern: references for an immediate send, copies of
    // the list and values only for the queue.
    if (!ShouldBufferEvents()) {
        state_->ForTags(tags, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName); });
        return;
    }
    state_->buffered.push_back([tags, eventName](State& s) {
        s.ForTags(tags, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName); });
    });
}

void Analytics::TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                      const std::string& paramName, int32_t param) {
    if (!ShouldBufferEvents()) {
        state_->ForTags(tags, eventName,
                        [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
        return;
    }
    state_->buffered.push_back([tags, eventName, paramName, param](State& s) {
        s.ForTags(tags, eventName,
                  [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                      const std::string& paramName, const std::string& param) {
    if (!ShouldBufferEvents()) {
        state_->ForTags(tags, eventName,
                        [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
        return;
    }
    state_->buffered.push_back([tags, eventName, paramName, param](State& s) {
        s.ForTags(tags, eventName,
                  [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, paramName, param); });
    });
}

void Analytics::TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                                      const ParameterDictionary& parameters) {
    if (!ShouldBufferEvents()) {
        state_->ForTags(tags, eventName,
                        [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
        return;
    }
    state_->buffered.push_back([tags, eventName, parameters](State& s) {
        s.ForTags(tags, eventName, [&](IAnalyticsPlatform& p) { p.TrackGameEvent(eventName, parameters); });
    });
}

void Analytics::Lock() {
    // A running drain is not cancelled; it sees the flag before its next event and stops there,
    // leaving the rest queued.
    state_->locked = true;
}

Engine::Task<void> Analytics::Unlock() {
    // If Lock and Unlock both happen while a drain waits for its frame, the drain finds the flag
    // clear and simply carries on. The task returned here is then already complete, so it does not
    // tell the caller when the queue is empty.
    state_->locked = false;
    // Nothing queued, or a drain already running (which takes what is queued): nothing to wait for.
    if (state_->buffered.empty() || state_->cancellation) return Engine::Task<void>::CompletedTask();
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    // Stored before the coroutine starts, because the coroutine clears this field when it ends and
    // may end without ever suspending. Storing it afterwards could leave a finished drain marked
    // as running.
    state_->cancellation = source;
    return SendBufferedEvents(state_, std::move(source));
}

void Analytics::StopBufferedEventsSending() {
    if (!state_->cancellation) return;
    // The field is emptied before Cancel, so anything that runs in response already sees no drain
    // in progress. Queued events stay where they are.
    std::shared_ptr<Engine::CancellationTokenSource> source = std::move(state_->cancellation);
    state_->cancellation.reset();
    source->Cancel();
}

// Takes both pointers by value, so the coroutine frame owns them across its waits and needs no
// Analytics object.
Engine::Task<void> Analytics::SendBufferedEvents(std::shared_ptr<State> state,
                                                 std::shared_ptr<Engine::CancellationTokenSource> source) {
    try {
        while (!state->buffered.empty()) {
            // Catches a cancellation that came during a wait which still ended normally.
            if (source->IsCancellationRequested()) break;
            // A lock during the drain keeps the rest for the next unlock.
            if (state->locked) break;
            // Taken off the queue before it is sent, so an event is never sent twice. Events
            // tracked during the send join the back, since the drain still counts as running.
            Send send = std::move(state->buffered.front());
            state->buffered.pop_front();
            send(*state);
            // Without a frame source one event goes out per Unlock and the rest stay queued.
            if (!state->nextFrame) break;
            // The wait follows every event, the last included. Three queued events go out over
            // three successive frames, and a fourth tracked during the final wait is still picked
            // up by this drain.
            co_await state->nextFrame(source->token());
        }
    } catch (const Engine::OperationCanceled&) {
        // This drain's own cancellation: it ends quietly.
    }
    // Only the drain that owns the current source may clear it. If this one was stopped and a
    // later Unlock has started another, the field holds the newer source and must stay, or the new
    // drain would no longer count as running.
    if (state->cancellation == source) state->cancellation.reset();
}

}  // namespace Thornvale::Analytics
