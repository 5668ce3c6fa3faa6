/*
 * Runs the start-up sign-in command against two kinds of social service and looks at the task that
 * ExecuteAsync returns. The first test uses a recording service, so the kind of request and the
 * number of logged errors can be compared for each launch. The second puts the Google Play service
 * over a fake platform, where the answer is given by hand and the waiting can be seen. In both,
 * the task has to end successfully even when the sign-in does not, because the sequence waits on
 * it.
 */
#include "services/consent_social_profile/social/social_service_sign_in_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "persistence/game_saves/player_profiler.h"
#include "services/consent_social_profile/social/google_play_social_service.h"
#include "tests/services/consent_social_profile/social/fake_play_games_platform.h"
#include "tests/services/consent_social_profile/social/recording_social_service.h"

namespace {

using Ombrel::Social::SocialServiceSignInCommand;
using Strings = std::vector<std::string>;

// Playtime follows the same flag as the first launch, so the two answers cannot contradict each
// other: 0 on a first launch, 120 on a later one.
class Profiler final : public Bowfolk::PlayerProfiler::IPlayerProfiler {
public:
    explicit Profiler(bool firstLaunch) : firstLaunch_(firstLaunch) {}
    int32_t PurchasesCount() const override { return 0; }
    float Playtime() const override { return firstLaunch_ ? 0.0f : 120.0f; }
    bool IsFirstLaunch() const override { return firstLaunch_; }

private:
    bool firstLaunch_;
};

TEST(SocialServiceSignInCommand, TheFirstLaunchSignsInInteractivelyLaterOnesSilentlyAndEveryWayOutGoesOn) {
    struct Case {
        bool firstLaunch;
        bool result;
        bool throws;
        Strings requests;
        size_t errors;
    };
    // A plain false from the service is an ordinary outcome and logs nothing. Only the throwing
    // row expects an error, and there the exception must be caught inside the command, or the task
    // would not count as successful.
    const Case cases[] = {
        {true, true, false, {"SignIn"}, 0},
        {false, true, false, {"SilentSignIn"}, 0},
        {false, false, false, {"SilentSignIn"}, 0},
        {true, false, true, {"SignIn"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first launch " << c.firstLaunch << ", throws " << c.throws);
        Engine::World world;
        auto command = std::make_shared<SocialServiceSignInCommand>();
        auto social = std::make_shared<SocialTesting::RecordingSocialService>();
        social->signInResult = c.result;
        social->signInThrows = c.throws;
        command->SocialService = social;
        command->PlayerProfiler = std::make_shared<Profiler>(c.firstLaunch);
        Engine::LogCapture log;
        Engine::Task<void> step = command->ExecuteAsync();
        EXPECT_TRUE(step.IsCompletedSuccessfully()) << "the sequence goes on";
        EXPECT_EQ(social->requests, c.requests);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
    }
}

TEST(SocialServiceSignInCommand, ItHoldsTheSequenceUntilThePlatformAnswers) {
    Engine::World world;
    auto platform = std::make_shared<SocialTesting::FakePlayGamesPlatform>();
    auto command = std::make_shared<SocialServiceSignInCommand>();
    command->SocialService = std::make_shared<Ombrel::Social::GooglePlaySocialService>(platform);
    command->PlayerProfiler = std::make_shared<Profiler>(false);
    Engine::Task<void> step = command->ExecuteAsync();
    EXPECT_FALSE(step.IsCompleted());
    // The request must be pending before it can be answered, so the test stops here if the command
    // did not send exactly one.
    ASSERT_EQ(platform->signIns.size(), 1u);
    SocialTesting::FakePlayGamesPlatform::Answer(platform->signIns, Platform::SignInStatus::InternalError);
    EXPECT_TRUE(step.IsCompletedSuccessfully()) << "a failed sign-in still lets start-up go on";
}

}  // namespace
