/*
 * Tests the debug panel's time field in two steps. A table of texts goes through the parser alone,
 * each with the span or refusal it must give. Then the buttons' entry point is called on a
 * recording service, which shows the parsed hours, signed by the direction, exactly as they are
 * handed over, with no clock or network involved.
 */
#include "framework/services/time_debug_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Thornvale::Time {
namespace {

using Engine::TimeSpan;

TEST(TimeDebugInput, ReadsDaysHoursMinutesAndPlainHours) {
    struct Case {
        std::string text;
        std::optional<TimeSpan> expected;
    };
    // Letter case and outer blanks do not matter, and a bare number counts as hours. Three fields
    // are days, hours and minutes, each with its own sign: "1:2:30" is 24 + 2 + 0.5 = 26.5 hours.
    // Two or four fields give nullopt, not a partial reading.
    const Case cases[] = {
        {"2d", TimeSpan::FromHours(48)},
        {" 2D ", TimeSpan::FromHours(48)},
        {"3dd", TimeSpan::FromDays(3)},
        {"1:2:30", TimeSpan::FromHours(26.5)},
        {"0:-1: 30", TimeSpan::FromMinutes(-30)},
        {"90m", TimeSpan::FromHours(1.5)},
        {"5", TimeSpan::FromHours(5)},
        {"-3h", TimeSpan::FromHours(-3)},
        {"+4H", TimeSpan::FromHours(4)},
        {"x", std::nullopt},
        {"1:2", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"", std::nullopt},
        {"d", std::nullopt},
        {"1.5h", std::nullopt},
        {"2147483647d", std::nullopt},  // more days than a span holds
        {"2147483647h", std::nullopt},
        {"100000d", TimeSpan::FromDays(100000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeDebugInput::TryParseTimeInput(c.text), c.expected);
    }
}

// Records what the buttons ask of the service.
class RecordingTimeService : public ITimeService {
public:
    // Hours in call order, sign included.
    std::vector<float> applied;
    bool ServerTimeEnabled() const override { return false; }
    Engine::Connection SubscribeServerTimeRetrieved(std::function<void()>) override { return {}; }
    Engine::DateTime GetUtcTime() const override { return {}; }
    Engine::DateTime GetLocalTime() const override { return {}; }
    Engine::DateTime GetUtcTimeWithoutOffset() const override { return {}; }
    DateTimeRequest GetUtcTimeFromServer() const override { return {}; }
    DateTimeRequest GetLocalTimeFromServer() const override { return {}; }
    DateTimeRequest GetUtcTimeFromServerWithoutOffset() const override { return {}; }
    void ResetRetrieveAttempts() override {}
    void ApplyTimeOffset(float hours) override { applied.push_back(hours); }
    void ResetTimeOffset() override {}
};

TEST(TimeDebugInput, ButtonsShiftByTheInputsHours) {
    RecordingTimeService service;
    EXPECT_TRUE(TimeDebugInput::ModifyOffset(service, "1:2:30", +1));
    EXPECT_TRUE(TimeDebugInput::ModifyOffset(service, "90m", -1));
    EXPECT_FALSE(TimeDebugInput::ModifyOffset(service, "1:2", +1));
    // Both values are exact in binary, so plain equality holds. The refused "1:2" must leave no
    // entry, not even a zero shift.
    EXPECT_EQ(service.applied, (std::vector<float>{26.5f, -1.5f}));
}

}  // namespace
}  // namespace Thornvale::Time
