/*
 * Sends real SNTP queries to a small test server and checks the answer, the error texts, the
 * timeout and what happens when the client is destroyed. Query returns a task whose result arrives
 * through the main-thread queue, so the tests have to drain that queue while they wait. An outcome
 * holds either a transmit time or an error.
 */
#include "framework/services/sntp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/routines/main_thread_queue.h"
#include "tests/framework/services/test_sntp_server.h"

namespace Thornvale::Time {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Testing::PumpUntil;
using Testing::ReplyBuilder;
using Testing::TestSntpServer;

// Midnight UTC on 1 January 2020 in seconds since 1900, where NTP starts counting.
constexpr uint32_t kSeconds2020 = 3'786'825'600u;

struct SntpClientTest : ::testing::Test {
    Engine::World world;
    Engine::MainThreadQueue& queue = world.GetOrCreateSystem<Engine::MainThreadQueue>();

    SntpOutcome Await(const Engine::Task<SntpOutcome>& task) {
        // Continuations come back through the main-thread queue: drain it, no frames needed.
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, [&] { queue.dispatcher()->Drain(); }));
        // A task that did not succeed gives an empty outcome, so the caller's check for a transmit
        // time fails instead of Result being read too early.
        return task.IsCompletedSuccessfully() ? task.Result() : SntpOutcome{};
    }
};

TEST_F(SntpClientTest, SendsTheClientRequestAndReadsTheReply) {
    // The fraction counts in units of 1/2^32 second, so 0x80000000 is half a second, the 500
    // milliseconds expected below.
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0x8000'0000u).bytes);
    SntpClient client;
    const SntpOutcome outcome = Await(client.Query(server.address()));
    ASSERT_TRUE(outcome.transmitUtc) << outcome.error;
    EXPECT_EQ(*outcome.transmitUtc, DateTime(2020, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    std::vector<uint8_t> expected(48, 0);
    // The first byte is the only one set in the 48-byte request.
    expected[0] = 0x1B;
    EXPECT_EQ(requests[0], expected);
}

TEST_F(SntpClientTest, ResolvesHostNames) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    SntpClient client;
    const SntpOutcome outcome = Await(client.Query("localhost:" + std::to_string(server.port())));
    ASSERT_TRUE(outcome.transmitUtc) << outcome.error;
    EXPECT_EQ(*outcome.transmitUtc, DateTime(2020, 1, 1, DateTimeKind::Utc));
}

TEST_F(SntpClientTest, RefusedRepliesFailTheQuery) {
    struct Case {
        std::vector<uint8_t> reply;
        std::string error;
    };
    const Case cases[] = {
        {ReplyBuilder(kSeconds2020, 0).Size(47).bytes, "reply of 47 bytes is shorter than 48"},
        {ReplyBuilder(kSeconds2020, 0).Stratum(0).ReferenceId("DENY").bytes, "kiss-of-death reply (DENY)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new server and client for each case, so no reply can carry over into the next.
        TestSntpServer server(c.reply);
        SntpClient client;
        const SntpOutcome outcome = Await(client.Query(server.address()));
        EXPECT_FALSE(outcome.transmitUtc);
        EXPECT_EQ(outcome.error, c.error);
    }
}

TEST_F(SntpClientTest, IgnoresDatagramsFromOtherSenders) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    // The decoy is a well-formed reply with a different time. If the client took the first
    // datagram to arrive, the date below would be wrong.
    server.SetDecoyFirst(ReplyBuilder(12345u, 0).bytes);
    SntpClient client;
    const SntpOutcome outcome = Await(client.Query(server.address()));
    ASSERT_TRUE(outcome.transmitUtc) << outcome.error;
    EXPECT_EQ(*outcome.transmitUtc, DateTime(2020, 1, 1, DateTimeKind::Utc));
}

TEST_F(SntpClientTest, SilentServerTimesOut) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes, TestSntpServer::Mode::Silent);
    // A short limit of 100 milliseconds keeps the test quick, as the silent server makes it run
    // out in full.
    SntpClient client(SntpClientOptions{std::chrono::milliseconds(100), {}, {}});
    const SntpOutcome outcome = Await(client.Query(server.address()));
    EXPECT_FALSE(outcome.transmitUtc);
    EXPECT_EQ(outcome.error, "NTP server did not respond");
}

TEST_F(SntpClientTest, BadEntriesAndAnUnreachableNetworkSendNothing) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes);
    bool online = false;
    // The check captures the flag by reference, so changing it later affects this same client.
    SntpClient client(SntpClientOptions{std::chrono::milliseconds(3000), [&] { return online; }, {}});
    struct Case {
        std::string server;
        std::string error;
    };
    // The first entry is valid and fails only for lack of a network. The others report their own
    // fault although the network is down too, so the entry is checked first. Ports 0 and 65536 lie
    // just outside the valid range of 1 to 65535.
    const Case cases[] = {
        {server.address(), "the network is not reachable"},
        {"", "'' is not a host name"},
        {"127.0.0.1:0", "'127.0.0.1:0' has no valid port after the host name"},
        {"127.0.0.1:65536", "'127.0.0.1:65536' has no valid port after the host name"},
        {"::1", "'::1' is not a host name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        auto task = client.Query(c.server);
        // The queue has not been drained, so the result cannot have come through it.
        ASSERT_TRUE(task.IsCompleted());  // at once, on the calling thread
        EXPECT_EQ(task.Result().error, c.error);
    }
    EXPECT_EQ(server.requestCount(), 0u);
    online = true;
    // The client asks about the network anew for each query and has not remembered the earlier
    // refusal.
    EXPECT_TRUE(Await(client.Query(server.address())).transmitUtc);
}

TEST_F(SntpClientTest, DestroyingTheClientAbandonsRunningQueries) {
    TestSntpServer server(ReplyBuilder(kSeconds2020, 0).bytes, TestSntpServer::Mode::HoldUntilReleased);
    // Declared outside the block so that it outlives the client and can be examined afterwards.
    Engine::Task<SntpOutcome> task;
    {
        SntpClient client;
        task = client.Query(server.address());
        // Waits until the server has the request, so the client is destroyed while its query is
        // truly under way.
        ASSERT_TRUE(PumpUntil([&] { return server.requestCount() == 1; }, [] {}));
    }
    // The reply is let go only after the client is gone. Draining then runs whatever was queued,
    // and the task must still be open: an abandoned query neither succeeds nor fails.
    server.Release();
    queue.dispatcher()->Drain();
    EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
}  // namespace Thornvale::Time
