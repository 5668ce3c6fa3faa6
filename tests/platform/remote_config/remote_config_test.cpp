/*
 * Drives the remote config client through fetching, activating and reading back, with its values
 * coming from a JSON file in a temporary directory or from the loopback HTTP server. Fetched
 * values stay invisible until ActivateAsync, so the tests activate before they read. A fetch
 * completes as frames run, which Pump does, while an activation's result is read at once. Besides
 * the values, the tests check the captured log and the trace file the client writes.
 */
#include "platform/remote_config/remote_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/platform/remote_config/loopback_http_server.h"

namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::RemoteConfig;
using Platform::RemoteConfigSettings;

// Long enough that a second fetch in the same test falls inside it; tests that need the source
// read again pass TimeSpan::Zero.
const Engine::TimeSpan kHour = Engine::TimeSpan::FromHours(1);

// Runs frames, letting worker results in, until the task is done or the frames run out.
template <typename T>
bool Pump(Engine::World& world, const Engine::Task<T>& task, int maxFrames = 600) {
    // Waiting for the pool before each frame means finished worker results are there for that
    // frame to take in. The frame limit turns a task that never ends into a failed assertion
    // instead of a hang.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
        world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
        world.Frame();
    }
    return task.IsCompleted();
}

class RemoteConfigTest : public ::testing::Test {
protected:
    // For fetches that must succeed; tests expecting a fault call FetchAsync and Pump themselves.
    // A failed ASSERT leaves this helper only, and the test body goes on.
    void Fetch(RemoteConfig& client, Engine::TimeSpan expiration = kHour) {
        auto fetch = client.FetchAsync(expiration);
        ASSERT_TRUE(Pump(world, fetch));
        ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    }

    // Members are destroyed in reverse order, so the directory outlives the world. The clients are
    // locals of the test bodies and go before both.
    TempDirectory dir;
    Engine::World world;
    Engine::LogCapture log;
};

TEST_F(RemoteConfigTest, FetchedValuesFromTheFileBecomeActiveOnActivation) {
    WriteFile(dir / "remote-config.json",
              R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}, "ab_group": "E1:a", "n": 5})");
    RemoteConfig client(world, dir.path(), {});
    Fetch(client);
    EXPECT_TRUE(client.GetKeysByPrefix("").empty());  // fetched, not active yet

    auto activate = client.ActivateAsync();
    ASSERT_TRUE(activate.IsCompletedSuccessfully());
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(client.GetKeysByPrefix(""), (std::vector<std::string>{"FeaturesConfig", "ab_group", "n"}));
    EXPECT_EQ(client.GetKeysByPrefix("ab_"), (std::vector<std::string>{"ab_group"}));
    // An object value comes back as compact JSON text: the space after the colon in the file is
    // gone. The number 5 likewise reads as the text "5".
    EXPECT_EQ(client.GetStringValue("FeaturesConfig"), R"({"ShopUnlockAtLevel":3})");
    EXPECT_EQ(client.GetStringValue("ab_group"), "E1:a");
    EXPECT_EQ(client.GetStringValue("n"), "5");
    EXPECT_EQ(client.GetStringValue("missing"), "");
    EXPECT_FALSE(client.ActivateAsync().Result());  // nothing new

    const std::string trace = ReadFile(client.traceFile());
    EXPECT_NE(trace.find(R"("call":"FetchAsync")"), std::string::npos);
    EXPECT_NE(trace.find(R"("call":"ActivateAsync")"), std::string::npos);
    // GetStringValue calls appear in the trace under the name GetValue.
    EXPECT_NE(trace.find(R"("call":"GetValue")"), std::string::npos);
}

TEST_F(RemoteConfigTest, NoFileAndNoUrlMeanNoValuesLoggedOnce) {
    RemoteConfig client(world, dir.path(), {});
    // With a zero expiration the second fetch cannot rest on the first, so the single log line is
    // not just the result of a skipped fetch. A missing file still counts as a successful fetch.
    Fetch(client, Engine::TimeSpan::Zero);
    Fetch(client, Engine::TimeSpan::Zero);
    EXPECT_FALSE(client.ActivateAsync().Result());
    EXPECT_TRUE(client.GetKeysByPrefix("").empty());
    size_t said = 0;
    for (const auto& line : log.Lines(Engine::LogLevel::Info))
        if (line.find("[RemoteConfig] No remote-config.json") == 0) ++said;
    EXPECT_EQ(said, 1u);
}

TEST_F(RemoteConfigTest, ValuesFetchedWithinTheExpirationAreKept) {
    WriteFile(dir / "remote-config.json", R"({"k": "first"})");
    RemoteConfig client(world, dir.path(), {});
    Fetch(client);
    WriteFile(dir / "remote-config.json", R"({"k": "second"})");
    // Succeeds without taking in the rewritten file, as the first fetch is less than an hour old;
    // the activation below therefore still gives "first".
    Fetch(client);
    (void)client.ActivateAsync();
    EXPECT_EQ(client.GetStringValue("k"), "first");
    Fetch(client, Engine::TimeSpan::Zero);
    (void)client.ActivateAsync();
    EXPECT_EQ(client.GetStringValue("k"), "second");
}

TEST_F(RemoteConfigTest, TheSimulatedLatencyHoldsTheFetchInRealTime) {
    WriteFile(dir / "remote-config.json", R"({"k": "v"})");
    RemoteConfigSettings settings;
    settings.latencySeconds = 2.0f;
    RemoteConfig client(world, dir.path(), settings);
    auto fetch = client.FetchAsync(kHour);
    world.Step(60);  // one second at 60 frames a second
    EXPECT_FALSE(fetch.IsCompleted());
    // One second of the two has passed; 120 more frames allow up to two further seconds. Pump
    // stops at completion, so the clock read below shows the fetch did not end early.
    ASSERT_TRUE(Pump(world, fetch, 120));
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_GE(world.time().realtimeSinceStartupAsDouble(), 2.0);
}

TEST_F(RemoteConfigTest, FailuresFaultTheFetchAndKeepTheActiveValues) {
    WriteFile(dir / "remote-config.json", R"({"k": "v"})");
    RemoteConfig client(world, dir.path(), {});
    // Puts "v" in force first, so each failing case has an active value to keep.
    Fetch(client);
    (void)client.ActivateAsync();

    struct Case {
        const char* name;
        RemoteConfigSettings settings;
        const char* file;
        const char* warning;
    };
    // This case's file is valid and holds "new", so the fault can come only from the setting, and
    // a leaked value would show.
    RemoteConfigSettings failing;
    failing.failFetch = true;
    const Case cases[] = {
        {"simulated", failing, R"({"k": "new"})",
         "[RemoteConfig] Fetch failed: the settings ask for a failure"},
        {"malformed", {}, R"({"k": )", "[RemoteConfig] Fetch failed: remote-config.json is malformed JSON"},
        {"not an object",
         {},
         R"(["k"])",
         "[RemoteConfig] Fetch failed: remote-config.json is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WriteFile(dir / "remote-config.json", c.file);
        client.SetSettings(c.settings);
        // Zero expiration, or the values fetched above would still be fresh and the case would not
        // reach its failure.
        auto fetch = client.FetchAsync(Engine::TimeSpan::Zero);
        ASSERT_TRUE(Pump(world, fetch));
        EXPECT_TRUE(fetch.IsFaulted());
        (void)fetch.Exception();
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, c.warning));
        (void)client.ActivateAsync();
        EXPECT_EQ(client.GetStringValue("k"), "v");
    }
}

TEST_F(RemoteConfigTest, ValuesComeFromAnHttpUrlOnAWorker) {
    // Here the value is a JSON string that itself contains JSON. It is returned as written,
    // keeping the space after the colon, unlike the object value in the first test.
    PlatformTesting::LoopbackHttpServer server(200, R"({"FeaturesConfig": "{\"ShopUnlockAtLevel\": 2}"})");
    RemoteConfigSettings settings;
    settings.url = server.url();
    RemoteConfig client(world, dir.path(), settings);
    Fetch(client);
    (void)client.ActivateAsync();
    EXPECT_EQ(client.GetStringValue("FeaturesConfig"), R"({"ShopUnlockAtLevel": 2})");
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(RemoteConfigTest, AnHttpErrorStatusFaultsTheFetch) {
    PlatformTesting::LoopbackHttpServer server(503, "busy");
    RemoteConfigSettings settings;
    settings.url = server.url();
    RemoteConfig client(world, dir.path(), settings);
    auto fetch = client.FetchAsync(kHour);
    ASSERT_TRUE(Pump(world, fetch));
    EXPECT_TRUE(fetch.IsFaulted());
    (void)fetch.Exception();
    // The body "busy" is not JSON either, but the warning must name the status.
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "HTTP status 503"));
}

// The settings name a file in the data directory; a name that leads out of it is refused with one
// error line and read nowhere, so the game runs without remote values.
TEST_F(RemoteConfigTest, AFileNameLeavingTheDataDirectoryIsRefused) {
    const auto data = dir / "data";
    // The sub directory must exist for the last case to lead to a real file: sub/.. is the data
    // directory, and one more .. reaches outside.json. Reading it would give "planted".
    std::filesystem::create_directories(data / "sub");
    WriteFile(dir / "outside.json", R"({"k": "planted"})");
    struct Case {
        std::string fileName;
        const char* reason;
    };
    const Case cases[] = {
        {(dir / "outside.json").string(), "it is an absolute path"},
        {"../outside.json", "it leaves the data directory"},
        {"sub/../../outside.json", "it leaves the data directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        log.Clear();
        RemoteConfigSettings settings;
        settings.fileName = c.fileName;
        RemoteConfig client(world, data, settings);
        // A refused name does not fault the fetch. Fetching twice and then comparing the whole
        // error list proves that the refusal is logged once per client.
        Fetch(client, Engine::TimeSpan::Zero);
        Fetch(client, Engine::TimeSpan::Zero);
        (void)client.ActivateAsync();
        EXPECT_EQ(client.GetStringValue("k"), "");
        EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
                  std::vector<std::string>{"[RemoteConfig] The settings' fileName \"" + c.fileName +
                                           "\" is refused: " + c.reason + "; no remote values are read"});
    }
}

// Remote values are outside data of any size: the trace keeps a value's key, size and first bytes,
// and a long key list only as its count.
TEST_F(RemoteConfigTest, TheTraceKeepsAValuesSizeAndPrefixAndALongKeyListsCount) {
    const std::string big(100'000, 'v');
    std::string document = R"({"big": ")" + big + R"(", "small": "é1")";
    // Forty keys plus "big" and "small" make the 42 counted below.
    for (int i = 0; i < 40; ++i) document += ", \"key" + std::to_string(i) + "\": 1";
    WriteFile(dir / "remote-config.json", document + "}");
    RemoteConfig client(world, dir.path(), {});
    Fetch(client);
    (void)client.ActivateAsync();
    EXPECT_EQ(client.GetStringValue("big"), big);
    EXPECT_EQ(client.GetStringValue("small"), "é1");
    EXPECT_EQ(client.GetKeysByPrefix("").size(), 42u);
    EXPECT_EQ(client.GetKeysByPrefix("small"), std::vector<std::string>{"small"});

    const std::string trace = ReadFile(client.traceFile());
    // The big value alone is 100,000 bytes, so a trace under 2,000 cannot contain it.
    EXPECT_LT(trace.size(), 2000u) << "no value is traced whole";
    // A long value is cut to its first 32 bytes and marked with three dots.
    EXPECT_NE(trace.find(R"({"call":"GetValue","key":"big","size":100000,"prefix":")" + std::string(32, 'v') +
                         R"(..."})"),
              std::string::npos)
        << trace;
    // Size counts bytes, not characters: é takes two in UTF-8 and 1 takes one, giving 3. A value
    // this short is traced whole, without dots.
    EXPECT_NE(trace.find(R"({"call":"GetValue","key":"small","size":3,"prefix":"é1"})"), std::string::npos);
    EXPECT_NE(trace.find(R"({"call":"GetKeysByPrefix","prefix":"","count":42})"), std::string::npos) << trace;
    // A single match is listed by name beside its count, whereas the 42 matches above leave only
    // the count.
    EXPECT_NE(trace.find(R"({"call":"GetKeysByPrefix","prefix":"small","count":1,"keys":["small"]})"),
              std::string::npos)
        << trace;
}

}  // namespace
