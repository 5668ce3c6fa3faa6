#include "platform/analytics/firebase_stand_ins.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::AnalyticsStandInSettings;
using Platform::FirebaseDependencyStatus;

// Members in the order written.
std::vector<nlohmann::ordered_json> TraceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(ReadFile(file));
    // A line that is not valid JSON makes parse throw, which fails the test that asked for the
    // trace.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// One frame of the stand-in as the container runs it: the world's frame, then its tick.
void Frame(Engine::World& world, Platform::FirebaseStandIn& firebase) {
    // The step has to come first. A Tick before it would still see the old frame, and an answer
    // due at frame 1 would arrive one call late.
    world.Step(1);
    firebase.Tick();
}

struct FirebaseSettingsCase {
    const char* name;
    std::string overrides;  // analytics.json
    std::string start;
    int32_t startFrames;
    std::string token;
    size_t warnings;
};

TEST(FirebaseStandInSettings, TheFirebaseSectionOfAnalyticsJsonOverridesMemberByMemberAndABadOneNothing) {
    // "never" is an accepted start word, while "soon" is rejected with a warning. An empty
    // messagingToken is also valid and replaces the default token, so it is not the same as
    // leaving the member out. The count must be an integer: 1.5 is refused, not rounded.
    const FirebaseSettingsCase cases[] = {
        {"no section", R"({"facebookUserId": "7"})", "Available", 1, "stand-in-push-token", 0},
        {"a start that never ends", R"({"firebase": {"start": "never"}})", "never", 1, "stand-in-push-token",
         0},
        {"a failing status, later, no token",
         R"({"firebase": {"start": "UnavailableMissing", "startFrames": 4, "messagingToken": ""}})",
         "UnavailableMissing", 4, "", 0},
        {"an unknown start word", R"({"firebase": {"start": "soon"}})", "Available", 1, "stand-in-push-token",
         1},
        {"a section that is no object", R"({"firebase": true})", "Available", 1, "stand-in-push-token", 1},
        {"frames that are no count", R"({"firebase": {"startFrames": 1.5}})", "Available", 1,
         "stand-in-push-token", 1},
    };
    for (const FirebaseSettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        WriteFile(data.path() / "analytics.json", c.overrides);
        // The asset directory is left empty, so whatever analytics.json doesn't set comes from the
        // built-in defaults.
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const AnalyticsStandInSettings settings = AnalyticsStandInSettings::Load(store, data.path());
        EXPECT_EQ(settings.firebase.start, c.start);
        EXPECT_EQ(settings.firebase.startFrames, c.startFrames);
        EXPECT_EQ(settings.firebase.messagingToken, c.token);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

// One configured start and the answer expected from it. In the "never" row the status is a filler
// that is not compared, because no answer arrives.
struct CheckCase {
    const char* name;
    const char* start;
    int32_t frames;
    int answeredAtFrame;  // -1: never within 50 frames
    FirebaseDependencyStatus status;
    bool hasApp;
};

TEST(FirebaseStandIn, TheDependencyCheckAnswersTheConfiguredStatusFramesLaterOrNever) {
    // Frames count from the call: 3 answers at the third Frame. Zero behaves like 1, since the
    // answer may not come in the frame of the call itself. Only an Available answer leaves a
    // default app; a failing status or no answer leaves none.
    const CheckCase cases[] = {
        {"available", "Available", 1, 1, FirebaseDependencyStatus::Available, true},
        {"available later", "Available", 3, 3, FirebaseDependencyStatus::Available, true},
        {"zero frames still answers later", "Available", 0, 1, FirebaseDependencyStatus::Available, true},
        {"missing", "UnavailableMissing", 2, 2, FirebaseDependencyStatus::UnavailableMissing, false},
        {"never", "never", 1, -1, FirebaseDependencyStatus::Available, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        AnalyticsStandInSettings settings;
        // Set directly, without going through Load, so this test depends on no file.
        settings.firebase.start = c.start;
        settings.firebase.startFrames = c.frames;
        Platform::FirebaseStandIn firebase(world, settings, {});
        std::optional<FirebaseDependencyStatus> answer;
        int answeredAt = -1;
        // Must be held until the loop ends, since dropping the connection would cancel the
        // callback and every row would look like "never".
        const Engine::Connection waiting =
            firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus status) { answer = status; });
        // A Tick without a world step, so it is still the frame of the call and even the
        // zero-frames row must stay silent.
        firebase.Tick();
        EXPECT_FALSE(answer) << "never inside the call's frame";
        // Stops at the first answer, so answeredAt is the number of the frame that brought it.
        // With "never" all 50 frames pass and it stays -1.
        for (int frame = 1; frame <= 50 && !answer; ++frame) {
            Frame(world, firebase);
            if (answer) answeredAt = frame;
        }
        EXPECT_EQ(answeredAt, c.answeredAtFrame);
        // The "never" row ends with an empty optional, which must not be dereferenced.
        if (answer) {
            EXPECT_EQ(*answer, c.status);
        }
        EXPECT_EQ(!firebase.DefaultInstance().empty(), c.hasApp);
    }
}

TEST(FirebaseStandIn, CallsAreTracedInOrderAndTheTokenReachesListenersButNeverTheTrace) {
    TempDirectory data;
    Engine::World world;
    AnalyticsStandInSettings settings;
    settings.firebase.messagingToken = "secret-device-token";
    // Differs from the one frame of the check's default start, so the token follows its own count:
    // nothing after the first Frame, the token after the second.
    settings.firebase.messagingTokenFrames = 2;
    Platform::FirebaseStandIn firebase(world, settings, data.path());
    std::vector<std::string> tokens;
    // Held to the end of the test so that the third Frame would reveal a repeated token.
    Engine::Connection listening = firebase.TokenReceived([&](const std::string& t) { tokens.push_back(t); });
    firebase.SetAnalyticsCollectionEnabled(true);
    firebase.SetUserProperty("build_is_debug", "False");
    firebase.LogEvent("purchase",
                      {{"currency", std::string("USD")}, {"value", 0.012}, {"location", std::string("US")}});
    Frame(world, firebase);
    EXPECT_TRUE(tokens.empty());
    Frame(world, firebase);
    EXPECT_EQ(tokens, std::vector<std::string>{"secret-device-token"});
    Frame(world, firebase);
    EXPECT_EQ(tokens.size(), 1u) << "one token, issued once";

    EXPECT_EQ(ReadFile(data / "trace/firebase.jsonl").find("secret-device-token"), std::string::npos);
    const auto lines = TraceLines(data / "trace/firebase.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "SetAnalyticsCollectionEnabled");
    EXPECT_EQ(lines[1]["name"], "build_is_debug");
    EXPECT_EQ(lines[2]["event"], "purchase");
    // Compared as text so that order and number form both count. Sorted keys would put location
    // before value, and a value written as a string would carry quotes.
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"currency":"USD","value":0.012,"location":"US"})")
        << "in the order given, the value a number";
    EXPECT_EQ(lines[3]["call"], "TokenReceived");
    EXPECT_EQ(lines[3]["token"], "<set>");
}

// The wait belongs to whoever holds it: one dropped before the answer hears nothing, one held
// hears it once, and a check begun from the answer waits for its own.
TEST(FirebaseStandIn, OnlyAHeldWaitHearsTheCheckAndOnlyOnce) {
    Engine::World world;
    Platform::FirebaseStandIn firebase(world, AnalyticsStandInSettings{}, {});
    int dropped = 0;
    int held = 0;
    // Declared outside the callback so that the second wait outlives it; a connection local to the
    // lambda would be dropped on return and never answered.
    Engine::Connection again;
    // Wrapped in an optional so that reset below can drop the wait before any frame has run.
    std::optional<Engine::Connection> droppedWait =
        firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus) { ++dropped; });
    const Engine::Connection heldWait = firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus) {
        ++held;
        again = firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus) { ++held; });
    });
    droppedWait.reset();
    // The first Frame answers only heldWait, making held 1, and the callback begins a new check.
    // That one is due a frame later, so the next Frame makes held 2, and the three after it add
    // nothing.
    Frame(world, firebase);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(held, 1) << "the check begun from the answer is not answered by it";
    Frame(world, firebase);
    EXPECT_EQ(held, 2);
    for (int i = 0; i < 3; ++i) Frame(world, firebase);
    EXPECT_EQ(held, 2);
}

// The deployment's project goes with the check; the trace says which options were given, never
// their values.
TEST(FirebaseStandIn, TheCheckTracesWhichAppOptionsWereGivenButNoneOfTheirValues) {
    TempDirectory data;
    Engine::World world;
    Platform::FirebaseStandIn firebase(world, AnalyticsStandInSettings{}, data.path());
    // The values are project, application, API key and sender, in that order. The second and
    // fourth are left empty, so both marks, "<set>" and "<empty>", show up in one line.
    firebase.UseOptions({"bowfolk-project", "", "secret-api-key", ""});
    // The trace is read with no Frame in between, so the line has to be written by the call itself
    // and not with the answer.
    const Engine::Connection waiting = firebase.CheckAndFixDependenciesAsync([](FirebaseDependencyStatus) {});
    const std::string text = ReadFile(data / "trace/firebase.jsonl");
    EXPECT_EQ(text.find("secret-api-key"), std::string::npos);
    EXPECT_EQ(text.find("bowfolk-project"), std::string::npos);
    const auto lines = TraceLines(data / "trace/firebase.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["options"].dump(),
              R"({"projectId":"<set>","applicationId":"<empty>","apiKey":"<set>","messagingSenderId":"<empty>"})");
}

TEST(FirebaseStandIn, WithoutATokenMessagingIssuesNothing) {
    Engine::World world;
    AnalyticsStandInSettings settings;
    // Default settings do carry a token, so it has to be cleared here. Five frames leave room for
    // a late delivery.
    settings.firebase.messagingToken.clear();
    Platform::FirebaseStandIn firebase(world, settings, {});
    int heard = 0;
    Engine::Connection listening = firebase.TokenReceived([&](const std::string&) { ++heard; });
    for (int i = 0; i < 5; ++i) Frame(world, firebase);
    EXPECT_EQ(heard, 0);
}

TEST(CrashlyticsStandIn, TracesItsOneSwitchToItsOwnFile) {
    TempDirectory data;
    Engine::World world;
    Platform::CrashlyticsStandIn crashlytics(world, AnalyticsStandInSettings{}, data.path());
    // Needs no frame or Tick: the line is on disk when the call returns.
    crashlytics.SetReportUncaughtExceptionsAsFatal(true);
    const auto lines = TraceLines(data / "trace/crashlytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "SetReportUncaughtExceptionsAsFatal");
    EXPECT_EQ(lines[0]["fatal"], true);
}

}  // namespace
