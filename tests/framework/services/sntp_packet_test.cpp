/*
 * Tests the SNTP packet code on plain bytes, without a socket: building the request, swapping byte
 * order, turning a timestamp into a date and deciding which replies to accept. ReplyBuilder starts
 * from an acceptable server reply, and each case changes the part under test. A reading carries
 * either a time or an error text.
 */
#include "framework/services/sntp_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/services/test_sntp_server.h"

namespace Thornvale::Time {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Testing::ReplyBuilder;

TEST(SntpPacket, RequestIsAVersionThreeClientHeaderAndZeros) {
    const auto request = SntpPacket::MakeRequest();
    ASSERT_EQ(request.size(), 48u);
    // Version 3 sits above the three mode bits and client mode is 3, so the byte is (3 << 3) | 3 =
    // 0x1B.
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << i;
}

TEST(SntpPacket, SwapEndiannessReversesTheBytes) {
    EXPECT_EQ(SntpPacket::SwapEndianness(0x11223344u), 0x44332211u);
    EXPECT_EQ(SntpPacket::SwapEndianness(0x000000FFu), 0xFF000000u);
}

TEST(SntpPacket, ReadsTheTransmitTimestamp) {
    const auto reading = SntpPacket::ReadReply(ReplyBuilder(3'786'825'600u, 0x8000'0000u).bytes);
    ASSERT_TRUE(reading.transmitUtc) << reading.error;
    EXPECT_EQ(*reading.transmitUtc, DateTime(2020, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc));
    EXPECT_EQ(reading.transmitUtc->Kind(), DateTimeKind::Utc);
}

// The seconds word wraps on 2036-02-07: a value with the top bit clear belongs to the next era.
TEST(SntpPacket, TimestampsAcrossTheEraBoundary) {
    struct Case {
        uint32_t seconds, fraction;
        DateTime expected;
    };
    // With the top bit set, seconds count from 1900, so 0x80000000 is the earliest date, in 1968,
    // and 0x7FFFFFFF the latest, in 2104. The largest fraction gives 999 milliseconds: it is cut
    // off and not rounded up, which would carry into the next second. In the third case 0x40000000
    // is a quarter of 2^32, hence 250 milliseconds.
    const Case cases[] = {
        {0x8000'0000u, 0, DateTime(1968, 1, 20, 3, 14, 8, DateTimeKind::Utc)},
        {0xFFFF'FFFFu, 0xFFFF'FFFFu, DateTime(2036, 2, 7, 6, 28, 15, 999, DateTimeKind::Utc)},
        {0u, 0x4000'0000u, DateTime(2036, 2, 7, 6, 28, 16, 250, DateTimeKind::Utc)},
        {1u, 0, DateTime(2036, 2, 7, 6, 28, 17, DateTimeKind::Utc)},
        {0x7FFF'FFFFu, 0, DateTime(2104, 2, 26, 9, 42, 23, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SntpPacket::TimestampToUtc(c.seconds, c.fraction), c.expected);
    }
}

// Only a synchronised server's reply with a transmit time is trusted.
TEST(SntpPacket, RefusesRepliesThatCannotBeTrusted) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;  // empty: accepted
    };
    const uint32_t s = 3'786'825'600u;
    // The accepted cases mark the limits: versions 3 and 4 pass while 2 and 5 fail, stratum 15
    // passes while 16 fails, and a reply may be longer than 48 bytes but not shorter. Header takes
    // the version second and the mode third, and only mode 4, a server, is let through. Stratum 0
    // marks a refusal by the server, whose four-letter code is repeated in the error.
    const Case cases[] = {
        {"version 4 server", ReplyBuilder(s, 0).bytes, ""},
        {"version 3 server", ReplyBuilder(s, 0).Header(0, 3, 4).bytes, ""},
        {"stratum 15", ReplyBuilder(s, 0).Stratum(15).bytes, ""},
        {"with extension fields", ReplyBuilder(s, 0).Size(68).bytes, ""},
        {"fraction only", ReplyBuilder(0x9000'0000u, 0).bytes, ""},
        {"47 bytes", ReplyBuilder(s, 0).Size(47).bytes, "reply of 47 bytes is shorter than 48"},
        {"empty", {}, "reply of 0 bytes is shorter than 48"},
        {"client mode echo", ReplyBuilder(s, 0).Header(0, 3, 3).bytes, "reply has mode 3, not a server's"},
        {"broadcast", ReplyBuilder(s, 0).Header(0, 4, 5).bytes, "reply has mode 5, not a server's"},
        {"version 2", ReplyBuilder(s, 0).Header(0, 2, 4).bytes, "reply has version 2"},
        {"version 5", ReplyBuilder(s, 0).Header(0, 5, 4).bytes, "reply has version 5"},
        {"kiss of death", ReplyBuilder(s, 0).Stratum(0).ReferenceId("RATE").bytes,
         "kiss-of-death reply (RATE)"},
        {"unsynchronised", ReplyBuilder(s, 0).Stratum(16).bytes,
         "reply has stratum 16: the server is not synchronised"},
        {"no transmit time", ReplyBuilder(0, 0).bytes, "reply has no transmit time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reading = SntpPacket::ReadReply(c.bytes);
        // Exactly one of the two is present: a time when there is no error, and no time when there
        // is one.
        EXPECT_EQ(reading.transmitUtc.has_value(), c.error.empty());
        EXPECT_EQ(reading.error, c.error);
    }
}

}  // namespace
}  // namespace Thornvale::Time
