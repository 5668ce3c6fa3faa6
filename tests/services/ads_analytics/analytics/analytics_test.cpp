/*
 * Drives an Analytics facade over recording platforms and compares the exact lines that reach
 * them. A Facade hands four RecordingPlatform objects to Analytics and keeps the one Received they
 * all write to, so a single list shows both who got an event and in what order. The frame wait
 * given to Analytics is tied to a World the test owns, so queued events move on only when the test
 * calls Step. The routing tests cover tags, a throwing platform and an empty platform list; the
 * queue tests lock, track, unlock and step.
 */
#include "services/ads_analytics/analytics/analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "services/ads_analytics/analytics/parameters.h"

namespace {

using Thornvale::Analytics::Analytics;
using Thornvale::Analytics::IAnalyticsPlatform;
using Thornvale::Analytics::ParameterDictionary;
using Thornvale::Analytics::Parameters;

// What one platform received, each event as "<platform>:<event>" plus its parameters.
struct Received {
    std::vector<std::string> lines;
};

// Turns each TrackGameEvent overload into one text line, with a number written bare and a string
// in quotes, so n=3 and n='3' stay apart. Every overload ends in Add, so the failing mode covers
// them all.
class RecordingPlatform final : public IAnalyticsPlatform {
public:
    RecordingPlatform(std::string name, std::vector<std::string> tags, std::shared_ptr<Received> into,
                      bool fails = false)
        : name_(std::move(name)), tags_(std::move(tags)), into_(std::move(into)), fails_(fails) {}
    std::vector<std::string> Tags() override { return tags_; }
    void TrackGameEvent(const std::string& eventName) override { Add(eventName); }
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override {
        Add(eventName + " " + paramName + "=" + std::to_string(param));
    }
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override {
        Add(eventName + " " + paramName + "='" + param + "'");
    }
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override {
        std::string line = eventName;
        // Parameters follow the dictionary's own iteration order. Only int32_t values are written
        // out; a value of another type shows as "?".
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" +
                    (std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                            : std::string("?"));
        Add(line);
    }

private:
    void Add(const std::string& line) {
        // Throws before the push, so a failing platform leaves no line behind.
        if (fails_) throw std::runtime_error("the service is down");
        into_->lines.push_back(name_ + ":" + line);
    }
    std::string name_;
    std::vector<std::string> tags_;
    std::shared_ptr<Received> into_;
    bool fails_;
};

// The four services' tags, in module order.
struct Facade {
    explicit Facade(bool appsFlyerFails = false) {
        // The member initializers run before this body, so got already exists when the platforms
        // take their share of it.
        std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms{
            std::make_shared<RecordingPlatform>("am", std::vector<std::string>{"appmetrica", "am"}, got),
            std::make_shared<RecordingPlatform>("fb", std::vector<std::string>{"Facebook", "fb"}, got),
            std::make_shared<RecordingPlatform>("af", std::vector<std::string>{"appsflyer", "af"}, got,
                                                appsFlyerFails),
            std::make_shared<RecordingPlatform>("debug", std::vector<std::string>{"debug"}, got)};
        // The frame wait captures this, so a Facade has to stay where it was built for as long as
        // analytics may call it.
        analytics = std::make_unique<Analytics>(
            std::move(platforms),
            [this](Engine::CancellationToken token) { return Engine::Tasks::NextFrame(world, token); });
    }
    // Members are destroyed in reverse order, so analytics goes before the world that its frame
    // wait refers to.
    Engine::World world;
    std::shared_ptr<Received> got = std::make_shared<Received>();
    std::unique_ptr<Analytics> analytics;
};

struct RouteCase {
    const char* name;
    std::function<void(Analytics&)> track;
    // The complete expected lines in the platforms' order; an empty list means that nobody, not
    // even debug, hears the event.
    std::vector<std::string> reached;
};

TEST(AnalyticsRouting, TagsChooseThePlatformsAndTheDebugPlatformHearsEveryTaggedEvent) {
    using Tags = std::vector<std::string>;
    // The empty tag acts like no tag at all, while an empty tag list reaches no platform. Tags are
    // matched by case: the platform is tagged "Facebook", so "facebook" finds only debug, just as
    // an unknown tag does.
    const RouteCase cases[] = {
        {"untagged", [](Analytics& a) { a.TrackGameEvent("e"); }, {"am:e", "fb:e", "af:e", "debug:e"}},
        {"the empty tag",
         [](Analytics& a) { a.TrackGameEventWithTag(std::string(), "e"); },
         {"am:e", "fb:e", "af:e", "debug:e"}},
        {"an empty tag list", [](Analytics& a) { a.TrackGameEventWithTag(Tags{}, "e"); }, {}},
        {"af",
         [](Analytics& a) { a.TrackGameEventWithTag(std::string("af"), "e", "n", 3); },
         {"af:e n=3", "debug:e n=3"}},
        {"facebook in lower case",
         [](Analytics& a) { a.TrackGameEventWithTag(std::string("facebook"), "e"); },
         {"debug:e"}},
        {"an unknown tag",
         [](Analytics& a) { a.TrackGameEventWithTag(Tags{"nowhere"}, "e", "n", "v"); },
         {"debug:e n='v'"}},
        {"two tags",
         [](Analytics& a) {
             // The tags are given as fb, am, yet am is expected first: the platforms' order
             // decides, not the order of the tags.
             a.TrackGameEventWithTag(Tags{"fb", "am"}, "e");
         },
         {"am:e", "fb:e", "debug:e"}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Facade for each case, so no lines carry over from the case before.
        Facade f;
        c.track(*f.analytics);
        EXPECT_EQ(f.got->lines, c.reached);
    }
}

// The af platform throws both times. Event "a" goes to four platforms and arrives at three; "b" is
// tagged af and so arrives only at debug. Two throws make two Error lines, and the platforms after
// the failing one still get their copy.
TEST(AnalyticsRouting, AFailingPlatformLosesOnlyItsCopyAndEachLossIsOneError) {
    Facade f(true);
    Engine::LogCapture capture;
    f.analytics->TrackGameEvent("a");
    f.analytics->TrackGameEventWithTag(std::string("af"), "b");
    EXPECT_EQ(f.got->lines, (std::vector<std::string>{"am:a", "fb:a", "debug:a", "debug:b"}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u);
}

TEST(AnalyticsRouting, WithoutPlatformsEachEventIsOneWarningAndNothingIsKept) {
    Engine::World world;
    Analytics analytics(
        {}, [&](Engine::CancellationToken token) { return Engine::Tasks::NextFrame(world, token); });
    Engine::LogCapture capture;
    analytics.TrackGameEvent("a");
    // The overload with parameters has to take the same path: a warning, and nothing put in the
    // queue.
    analytics.TrackGameEvent("b", ParameterDictionary{});
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{"[Analytics] No analytics platforms connected",
                                        "[Analytics] No analytics platforms connected"}));
    EXPECT_EQ(analytics.bufferedCount(), 0u);
}

TEST(AnalyticsQueue, EventsTrackedWhileLockedGoOutInOrderOnePerFrameFromTheUnlockOn) {
    Facade f;
    Analytics& a = *f.analytics;
    a.Lock();
    a.TrackGameEventWithTag(std::string("am"), "first");
    a.TrackGameEventWithTag(std::string("am"), "second");
    a.TrackGameEventWithTag(std::string("am"), "third");
    EXPECT_TRUE(f.got->lines.empty()) << "nothing goes while locked";
    // Unlock sends the first queued event before it returns; the task stands for the rest of the
    // drain.
    Engine::Task<void> drained = a.Unlock();
    EXPECT_EQ(f.got->lines, (std::vector<std::string>{"am:first", "debug:first"}))
        << "the first, during Unlock";
    // Each event tagged am makes two lines, am and debug, so the count grows by two a frame: 2
    // after Unlock, then 4, 6 and 8.
    f.world.Step(1);
    EXPECT_EQ(f.got->lines.size(), 4u);
    // Tracked during the drain: behind the queue, never before it.
    a.TrackGameEventWithTag(std::string("am"), "late");
    f.world.Step(1);
    EXPECT_EQ(f.got->lines.size(), 6u);
    EXPECT_FALSE(drained.IsCompleted());
    // "third" went out in the frame before, so this one sends "late", which had joined the end of
    // the queue.
    f.world.Step(1);
    EXPECT_EQ(f.got->lines.back(), "debug:late");
    EXPECT_FALSE(drained.IsCompleted()) << "the drain waits one frame after its last event";
    f.world.Step(1);
    EXPECT_TRUE(drained.IsCompletedSuccessfully());
    EXPECT_EQ(f.got->lines, (std::vector<std::string>{"am:first", "debug:first", "am:second", "debug:second",
                                                      "am:third", "debug:third", "am:late", "debug:late"}));
    a.TrackGameEventWithTag(std::string("am"), "now");
    EXPECT_EQ(f.got->lines.back(), "debug:now") << "open again: sent at once";
}

// Unlock sends "a" at once, and the Lock right after it makes the first drain end with "b" and "c"
// still queued. The second Unlock sends "b", and the steps after it bring "c" and the end of the
// drain.
TEST(AnalyticsQueue, ALockBetweenDrainedEventsKeepsTheRestForTheNextUnlockAndLosesNone) {
    Facade f;
    Analytics& a = *f.analytics;
    a.Lock();
    for (const char* name : {"a", "b", "c"}) a.TrackGameEventWithTag(std::string("af"), name);
    Engine::Task<void> first = a.Unlock();
    a.Lock();
    // More frames than two events would need, so what is still queued was held back by the lock
    // and not by a lack of time.
    f.world.Step(3);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(f.got->lines, (std::vector<std::string>{"af:a", "debug:a"}));
    EXPECT_EQ(a.bufferedCount(), 2u);
    Engine::Task<void> second = a.Unlock();
    EXPECT_TRUE(a.Unlock().IsCompleted()) << "a second unlock while draining starts no second drain";
    f.world.Step(3);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(f.got->lines,
              (std::vector<std::string>{"af:a", "debug:a", "af:b", "debug:b", "af:c", "debug:c"}));
}

// The event is tracked with level=3 while locked, and the Parameters object is changed before the
// unlock. The line still reads level=3 and has no "extra", so the queue holds its own copy. No
// Step is needed, because the first queued event goes out within Unlock.
TEST(AnalyticsQueue, AQueuedEventKeepsItsParametersAsTrackedAndAnUnlockWithNothingQueuedIsDone) {
    Facade f;
    Analytics& a = *f.analytics;
    EXPECT_TRUE(a.Unlock().IsCompleted());
    a.Lock();
    Parameters p;
    p.Add("level", 3);
    a.TrackGameEventWithTag(std::string("am"), "e", p.Dictionary);
    p.Add("level", 4).Add("extra", 1);
    (void)a.Unlock();
    EXPECT_EQ(f.got->lines, (std::vector<std::string>{"am:e level=3", "debug:e level=3"}));
}

}  // namespace
