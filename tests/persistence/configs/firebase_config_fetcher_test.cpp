/*
 * Runs FirebaseConfigFetcher against a remote-config client fed from a file in a temporary
 * directory, with latency and failure chosen by the test. A fetch is started with a time limit,
 * then StopFetchingAndApply returns a task that completes as the world advances, after which keys
 * and values can be read. The client and the fetcher share one world, so its clock shows how long
 * the apply was held.
 */
#include "persistence/configs/firebase_config_fetcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "platform/remote_config/remote_config.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Thornvale::Configs::Firebase::FirebaseConfigFetcher;

class FirebaseConfigFetcherTest : public ::testing::Test {
protected:
    std::shared_ptr<Platform::RemoteConfig> Client(float latency = 0.0f, bool fail = false) {
        Platform::RemoteConfigSettings settings;
        settings.latencySeconds = latency;
        settings.failFetch = fail;
        return std::make_shared<Platform::RemoteConfig>(world, dir.path(), settings);
    }
    // Frames until the task is done; returns the real time it finished at.
    double Finish(const Engine::Task<void>& task) {
        // Background work is drained before each frame, so the outcome doesn't hang on thread
        // timing. The cap of 1200 frames keeps a task that never ends from blocking the run; the
        // expectation after the loop fails instead.
        for (int i = 0; i < 1200 && !task.IsCompleted(); ++i) {
            world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            world.Frame();
        }
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return world.time().realtimeSinceStartupAsDouble();
    }

    Engine::Testing::TempDirectory dir;
    Engine::World world;
    Engine::LogCapture log;
};

TEST_F(FirebaseConfigFetcherTest, KeysAreLoggedInTheClientsOrderAndNewlineMarkersBecomeCrLf) {
    // B stands before A in the file and must stay first, where sorting would give A, B. The marker
    // at the very end of the text is replaced too.
    Engine::Testing::WriteFile(dir / "remote-config.json", R"({"B": "one<NEWLINE>two<NEWLINE>", "A": "x"})");
    FirebaseConfigFetcher fetcher(Client(), world);
    fetcher.StartFetching(Engine::TimeSpan::FromSeconds(5));
    Finish(fetcher.StopFetchingAndApply());
    EXPECT_EQ(fetcher.GetKeys(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(fetcher.GetValue("B"), "one\r\ntwo\r\n");
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info),
              (std::vector<std::string>{"FBRC FetchAsync called", "FBRC ApplyFetched called",
                                        "<color=yellow>Keys from FBRC</color>: B, A"}));
}

TEST_F(FirebaseConfigFetcherTest, PastThirtyTwoKeysTheLineGivesTheirNumberNotTheList) {
    // 32 is the last count listed in full, and 33 is the first to be given as a number, "33 keys".
    for (const int keys : {32, 33, 5'000}) {
        SCOPED_TRACE(keys);
        std::string text = "{";
        std::string listed;
        for (int i = 0; i < keys; ++i) {
            text += (i ? ", \"K" : "\"K") + std::to_string(i) + "\": \"v\"";
            listed += (i ? ", K" : "K") + std::to_string(i);
        }
        Engine::Testing::WriteFile(dir / "remote-config.json", text + "}");
        log.Clear();
        FirebaseConfigFetcher fetcher(Client(), world);
        fetcher.StartFetching(Engine::TimeSpan::FromSeconds(5));
        Finish(fetcher.StopFetchingAndApply());
        EXPECT_EQ(fetcher.GetKeys().size(), static_cast<size_t>(keys));
        const std::string expected = keys <= 32 ? listed : std::to_string(keys) + " keys";
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Info, "<color=yellow>Keys from FBRC</color>: " + expected));
    }
}

TEST_F(FirebaseConfigFetcherTest, AFailedFetchDoesNotHoldTheApplyAndKeepsTheActiveValues) {
    FirebaseConfigFetcher fetcher(Client(0.0f, true), world);
    fetcher.StartFetching(Engine::TimeSpan::FromSeconds(5));
    // The limit is 5 seconds, so ending below 0.5 shows that a failed fetch releases the wait at
    // once instead of running it out.
    EXPECT_LT(Finish(fetcher.StopFetchingAndApply()), 0.5);
    EXPECT_TRUE(fetcher.GetKeys().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);  // the failure is the client's warning only
}

TEST_F(FirebaseConfigFetcherTest, AFetchLongerThanTheLimitIsActivatedOnALaterApply) {
    Engine::Testing::WriteFile(dir / "remote-config.json", R"({"K": "late"})");
    // A latency of 8 seconds against a limit of 5 makes the limit end the wait, not the fetch.
    auto client = Client(8.0f);
    FirebaseConfigFetcher fetcher(client, world);
    fetcher.StartFetching(Engine::TimeSpan::FromSeconds(5));
    // These frames pass before the apply is requested, yet it ends between 5.0 and 5.1 seconds of
    // world time: the limit counts from StartFetching, not from StopFetchingAndApply.
    world.Step(60);
    const double doneAt = Finish(fetcher.StopFetchingAndApply());
    EXPECT_GE(doneAt, 5.0);
    EXPECT_LT(doneAt, 5.1);
    EXPECT_TRUE(fetcher.GetKeys().empty());
    // The fetch goes on in the client; what it brings is activated the next time.
    world.Step(3 * 60 + 10);
    world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    world.Step(2);
    (void)client->ActivateAsync();
    // The activation was made on the client directly, and the fetcher sees the value because it
    // reads through that same client.
    EXPECT_EQ(fetcher.GetValue("K"), "late");
}

TEST_F(FirebaseConfigFetcherTest, WithoutAClientTheStartGoesOnWithoutRemoteValues) {
    FirebaseConfigFetcher fetcher(nullptr, world);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[FirebaseConfigFetcher] No remote-config client"));
    fetcher.StartFetching(Engine::TimeSpan::FromSeconds(5));
    Engine::Task<void> apply = fetcher.StopFetchingAndApply();
    // No frame has run since the call: without a client the task is returned already completed, so
    // a caller waiting on it is not held up.
    EXPECT_TRUE(apply.IsCompletedSuccessfully());
    EXPECT_TRUE(fetcher.GetKeys().empty());
    EXPECT_EQ(fetcher.GetValue("K"), "");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "FBRC FetchAsync called"));
}

}  // namespace
