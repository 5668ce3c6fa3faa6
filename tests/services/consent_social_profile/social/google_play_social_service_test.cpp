/*
 * Drives the Google Play social service against a fake platform and checks three things: the calls
 * that reach the platform, the state of the returned tasks and the lines logged. A typical test
 * sets the signed-in flag, starts a request, sees that the task is still open, answers the held
 * callback and then reads the result. The tests run in one thread, and a task is expected to be
 * finished as soon as the call to Answer returns. Requests made while signed out are expected to
 * finish without asking the platform. The fixture shares the fake between test and service, so a
 * test can change its state in the middle of a request.
 */
#include "services/consent_social_profile/social/google_play_social_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/cancellation_token.h"
#include "tests/services/consent_social_profile/social/fake_play_games_platform.h"

namespace {

using Engine::LogLevel;
using Ombrel::Social::AchievementProgressionFailureReason;
using Ombrel::Social::AchievementProgressionResult;
using Ombrel::Social::GooglePlaySocialService;
using Platform::SignInStatus;
using SocialTesting::FakePlayGamesPlatform;

struct ServiceTest : testing::Test {
    // Declared first, so it is built before the platform and the service and destroyed after them.
    Engine::World world;
    std::shared_ptr<FakePlayGamesPlatform> platform = std::make_shared<FakePlayGamesPlatform>();
    std::unique_ptr<GooglePlaySocialService> service;
    void SetUp() override {
        service = std::make_unique<GooglePlaySocialService>(platform);
        // Constructing the service already records two calls. Dropping them lets a test compare
        // the whole log with what its own request adds.
        platform->calls.clear();
    }
};

TEST(GooglePlaySocialServiceActivation, TheConstructorTurnsOnDebugLoggingThenActivatesThePlatformOnce) {
    Engine::World world;
    auto platform = std::make_shared<FakePlayGamesPlatform>();
    GooglePlaySocialService service(platform);
    // Comparing the whole list checks order and count together: a repeated call, an extra one or
    // the reverse order fails.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"DebugLogOn", "Activate"}));
}

TEST_F(ServiceTest, SignInIsTrueExactlyWhenThePlatformAnswersSuccessAndAsksNothingWhenSignedIn) {
    struct Case {
        bool interactive;
        bool alreadySignedIn;
        // Empty for the rows that are already signed in, where no callback is held and there is
        // nothing to answer.
        std::optional<SignInStatus> answer;
        bool expected;
        // Tells the silent route from the interactive one: both give the same kind of task, and
        // the difference shows in which platform method is called.
        const char* call;
    };
    const Case cases[] = {
        {false, false, SignInStatus::Success, true, "Authenticate"},
        {false, false, SignInStatus::Canceled, false, "Authenticate"},
        {false, false, SignInStatus::InternalError, false, "Authenticate"},
        {true, false, SignInStatus::Success, true, "ManuallyAuthenticate"},
        {true, false, SignInStatus::Canceled, false, "ManuallyAuthenticate"},
        {true, false, SignInStatus::InternalError, false, "ManuallyAuthenticate"},
        {false, true, std::nullopt, true, nullptr},
        {true, true, std::nullopt, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "interactive " << c.interactive << ", signed in " << c.alreadySignedIn);
        // All rows run against the same service and platform, so the log and the flag are set anew
        // for each. No callback is left over from an earlier row, because each one that was queued
        // has been answered.
        platform->calls.clear();
        platform->authenticated = c.alreadySignedIn;
        Engine::LogCapture log;
        Engine::Task<bool> signIn = c.interactive ? service->SignInAsync() : service->SilentSignInAsync();
        if (c.answer) {
            // An ASSERT, because Answer below takes the front of the queue. If the platform had
            // not been asked, the test must stop here rather than read an empty deque.
            ASSERT_EQ(platform->calls, std::vector<std::string>{c.call});
            EXPECT_FALSE(signIn.IsCompleted()) << "it waits for the platform";
            FakePlayGamesPlatform::Answer(platform->signIns, *c.answer);
        } else {
            EXPECT_TRUE(platform->calls.empty());
        }
        // A refused sign-in is still a successful completion carrying false, not a faulted or
        // cancelled task.
        ASSERT_TRUE(signIn.IsCompletedSuccessfully());
        EXPECT_EQ(signIn.Result(), c.expected);
        EXPECT_EQ(log.Entries().size(), 0u) << "sign-in logs nothing";
    }
}

TEST_F(ServiceTest, ACancelledRequestEndsCancelledAtOnceAndItsLateAnswerChangesNothing) {
    Engine::CancellationTokenSource cancel;
    Engine::Task<bool> signIn = service->SilentSignInAsync(cancel.token());
    // The order matters. The sign-in above has to start signed out, or it would complete without
    // asking; the unlock below has to start signed in, or it would end with an authentication
    // failure. Both are then pending when the token is cancelled.
    platform->authenticated = true;
    Engine::Task<AchievementProgressionResult> unlock =
        service->TryUnlockAchievementAsync("a", cancel.token());
    // Capturing starts after both requests are open, so the count below covers the cancellation
    // and the two late answers.
    Engine::LogCapture log;
    cancel.Cancel();
    EXPECT_TRUE(signIn.IsCanceled());
    EXPECT_TRUE(unlock.IsCanceled());
    // Cancelling does not withdraw the callbacks from the platform: both are still in their queues
    // and are run here, after their tasks have ended. A second completion of a cancelled task must
    // therefore be harmless.
    FakePlayGamesPlatform::Answer(platform->signIns, SignInStatus::Success);
    FakePlayGamesPlatform::Answer(platform->results, true);
    EXPECT_TRUE(signIn.IsCanceled());
    EXPECT_TRUE(unlock.IsCanceled());
    EXPECT_EQ(log.Entries().size(), 0u) << "the late answer logs no success line";
    // A token cancelled before the request: the platform is still asked, and the request ends cancelled.
    Engine::Task<AchievementProgressionResult> late =
        service->TryIncrementAchievementAsync("a", 1, cancel.token());
    EXPECT_TRUE(late.IsCanceled());
    // Taking an entry from the queue relies on the increment having reached the platform although
    // its token was already cancelled.
    FakePlayGamesPlatform::Answer(platform->results, true);
    EXPECT_TRUE(late.IsCanceled());
}

// Runs the three progress requests through success, refusal and signed out. The two failures
// differ in their reason: a platform that answers false gives RequestFailed, while a signed-out
// request gives AuthenticationFailed, with no platform call and no log line.
TEST_F(ServiceTest, ProgressRequestsAnswerWithTheirResultAndLogOneLineEach) {
    enum class Op { Unlock, Increment, SetAtLeast };
    struct Case {
        Op op;
        bool signedIn;
        bool answer;
        AchievementProgressionResult expected;
        // Null marks a signed-out row. The answer, level and line of such a row are not checked,
        // so their values are fillers.
        const char* call;
        LogLevel level;
        const char* line;
    };
    const auto ok = AchievementProgressionResult::Successful();
    const auto refused =
        AchievementProgressionResult::Failed(AchievementProgressionFailureReason::RequestFailed);
    const auto signedOut =
        AchievementProgressionResult::Failed(AchievementProgressionFailureReason::AuthenticationFailed);
    const Case cases[] = {
        {Op::Unlock, true, true, ok, "Unlock ach_1", LogLevel::Info,
         "[GooglePlaySocialService] Achievement Unlock success ach_1"},
        {Op::Unlock, true, false, refused, "Unlock ach_1", LogLevel::Warning,
         "[GooglePlaySocialService] Achievement Unlock failed ach_1"},
        {Op::Increment, true, true, ok, "Increment ach_1 3", LogLevel::Info,
         "[GooglePlaySocialService] Achievement Increment success ach_1"},
        {Op::Increment, true, false, refused, "Increment ach_1 3", LogLevel::Warning,
         "[GooglePlaySocialService] Achievement Increment failed ach_1"},
        {Op::SetAtLeast, true, true, ok, "SetStepsAtLeast ach_1 3", LogLevel::Info,
         "[GooglePlaySocialService] Achievement SetStepsAtLeast success ach_1"},
        {Op::SetAtLeast, true, false, refused, "SetStepsAtLeast ach_1 3", LogLevel::Warning,
         "[GooglePlaySocialService] Achievement SetStepsAtLeast failed ach_1"},
        {Op::Unlock, false, false, signedOut, nullptr, LogLevel::Info, nullptr},
        {Op::Increment, false, false, signedOut, nullptr, LogLevel::Info, nullptr},
        {Op::SetAtLeast, false, false, signedOut, nullptr, LogLevel::Info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << ", signed in " << c.signedIn
                                        << ", answer " << c.answer);
        platform->calls.clear();
        platform->authenticated = c.signedIn;
        Engine::LogCapture log;
        // The id and the step count are fixed, which is why the rows expect the text "ach_1 3".
        // Unlock takes no steps, so its entry ends after the id.
        Engine::Task<AchievementProgressionResult> request =
            c.op == Op::Unlock      ? service->TryUnlockAchievementAsync("ach_1")
            : c.op == Op::Increment ? service->TryIncrementAchievementAsync("ach_1", 3)
                                    : service->SetAchievementStepsAtLeastAsync("ach_1", 3);
        if (c.call) {
            ASSERT_EQ(platform->calls, std::vector<std::string>{c.call});
            EXPECT_FALSE(request.IsCompleted());
            FakePlayGamesPlatform::Answer(platform->results, c.answer);
            // The line is written when the answer arrives, and exactly one is expected. The ASSERT
            // also guards the two reads of the first entry below.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, c.level);
            EXPECT_EQ(log.Entries()[0].text, c.line);
        } else {
            EXPECT_TRUE(platform->calls.empty());
            EXPECT_EQ(log.Entries().size(), 0u);
        }
        ASSERT_TRUE(request.IsCompletedSuccessfully());
        EXPECT_EQ(request.Result(), c.expected);
    }
}

// The forms without a result hide a refusal from the caller: the task completes normally whether
// the platform said yes or no. Cancellation is the outcome that still shows.
TEST_F(ServiceTest, TheResultlessFormsAwaitTheTryFormsAndPassACancellationOn) {
    platform->authenticated = true;
    Engine::Task<void> unlock = service->UnlockAchievementAsync("a");
    Engine::Task<void> increment = service->IncrementAchievementAsync("b", 2);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"Unlock a", "Increment b 2"}));
    // Both requests wait in the same queue, oldest first, so false goes to the unlock of "a" and
    // true to the increment of "b".
    FakePlayGamesPlatform::Answer(platform->results, false);
    FakePlayGamesPlatform::Answer(platform->results, true);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully()) << "a refusal is no error";
    EXPECT_TRUE(increment.IsCompletedSuccessfully());
    Engine::CancellationTokenSource cancel;
    Engine::Task<void> cancelled = service->UnlockAchievementAsync("a", cancel.token());
    // The callback of this request stays in the queue unanswered; the outer task has to end
    // through the token alone.
    cancel.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
}

// Loading takes two round trips, first the records and then the descriptions, and the two lists
// are joined by id. The records decide the order and the length of the result; the descriptions
// add the texts.
TEST_F(ServiceTest, LoadingJoinsEachRecordToItsFirstDescriptionInThePlatformsOrder) {
    platform->authenticated = true;
    auto loading = service->LoadAchievementsAsync();
    const Engine::DateTime reported(2026, 3, 1, Engine::DateTimeKind::Utc);
    // The descriptions queue is empty until this answer is given: the service asks for
    // descriptions from inside this callback. Swapping the two Answer calls would take from an
    // empty queue.
    FakePlayGamesPlatform::Answer(platform->loads, std::vector<Platform::PlayGamesAchievement>{
                                                       {"b", 50.0, false, true, reported},
                                                       {"a", 100.0, true, false, reported},
                                                       {"nodesc", 0.0, false, false, reported},
                                                   });
    // Deliberately in another order than the records, with "a" twice and "nodesc" absent. Joining
    // by position would give record "b" the title "A"; letting the last match win would give
    // record "a" the title "second A".
    FakePlayGamesPlatform::Answer(platform->descriptions,
                                  std::vector<Platform::PlayGamesAchievementDescription>{
                                      {"a", "A", "got a", "get a"},
                                      {"b", "B", std::nullopt, "get b"},
                                      {"a", "second A", "x", "y"},
                                  });
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    const auto& list = loading.Result();
    // Three records give three entries: the one without a description is kept, and the repeated
    // description adds none.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Id(), "b");
    EXPECT_EQ(list[0].Title(), "B");
    EXPECT_EQ(list[0].AchievedDescription(), "") << "an absent text is empty";
    EXPECT_EQ(list[0].UnachievedDescription(), "get b");
    EXPECT_DOUBLE_EQ(list[0].PercentCompleted(), 50.0);
    EXPECT_TRUE(list[0].IsHidden());
    EXPECT_FALSE(list[0].IsCompleted());
    EXPECT_EQ(list[0].LastReportedDate(), reported);
    EXPECT_EQ(list[1].Title(), "A") << "the first description of the id";
    EXPECT_TRUE(list[1].IsCompleted());
    EXPECT_EQ(list[2].Title(), "");
    EXPECT_EQ(list[2].AchievedDescription(), "");
    EXPECT_EQ(list[2].UnachievedDescription(), "");
}

// The two missing answers weigh differently. Without the records there is nothing to show and the
// result is empty at once; without the descriptions the records are still returned, with empty
// texts.
TEST_F(ServiceTest, LoadingIsEmptyWithoutAListOrSignedOutAndMissingDescriptionsLeaveTextsEmpty) {
    platform->authenticated = true;
    auto noList = service->LoadAchievementsAsync();
    FakePlayGamesPlatform::Answer(platform->loads, std::nullopt);
    ASSERT_TRUE(noList.IsCompletedSuccessfully());
    EXPECT_TRUE(noList.Result().empty());
    // An empty queue shows that the second round trip was not started, since a request for
    // descriptions would have left its callback here.
    EXPECT_TRUE(platform->descriptions.empty()) << "no descriptions are asked for";

    auto noDescriptions = service->LoadAchievementsAsync();
    FakePlayGamesPlatform::Answer(platform->loads,
                                  std::vector<Platform::PlayGamesAchievement>{{"a", 0.0, false, false, {}}});
    FakePlayGamesPlatform::Answer(platform->descriptions, std::nullopt);
    ASSERT_TRUE(noDescriptions.IsCompletedSuccessfully());
    ASSERT_EQ(noDescriptions.Result().size(), 1u);
    EXPECT_EQ(noDescriptions.Result()[0].Title(), "");

    platform->authenticated = false;
    // The log still holds the calls of the two loads above, so it is cleared before checking that
    // the signed-out load adds none.
    platform->calls.clear();
    auto signedOut = service->LoadAchievementsAsync();
    ASSERT_TRUE(signedOut.IsCompletedSuccessfully());
    EXPECT_TRUE(signedOut.Result().empty());
    EXPECT_TRUE(platform->calls.empty());
}

// Follows the showing flag through a whole cycle: set by an accepted request, held while its
// callback is open, and cleared when the platform answers. A request made in between is dropped
// with a log line, not queued for later.
TEST_F(ServiceTest, OnlyOneAchievementsScreenRequestIsOpenAtATime) {
    platform->authenticated = true;
    Engine::LogCapture log;
    service->ShowAchievementUI();
    EXPECT_TRUE(service->isShowingAchievementUi());
    service->ShowAchievementUI();
    EXPECT_EQ(platform->calls, std::vector<std::string>{"ShowAchievementsUI"}) << "the second shows nothing";
    EXPECT_TRUE(
        log.Contains(LogLevel::Info,
                     "[GooglePlaySocialService] ShowAchievementsUI ignored because another request is in "
                     "progress."));
    // One answer is enough, because the ignored request left no callback behind. The status is
    // logged by its name.
    FakePlayGamesPlatform::Answer(platform->screens, Platform::PlayGamesUIStatus::UserClosedUI);
    EXPECT_FALSE(service->isShowingAchievementUi());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[GooglePlaySocialService] ShowAchievementsUI status: UserClosedUI"));

    // Signed out, a request is accepted, skipped with its line, and the next one is accepted again.
    platform->authenticated = false;
    log.Clear();
    service->ShowAchievementUI();
    // The flag must not stay set on the signed-out path: no callback is held there to clear it
    // later, and every further request would be ignored.
    EXPECT_FALSE(service->isShowingAchievementUi());
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[GooglePlaySocialService] ShowAchievementsUI skipped because user is not "
                             "authenticated."));
    platform->authenticated = true;
    service->ShowAchievementUI();
    // The first callback was taken out by Answer and the signed-out request added none, so the one
    // entry belongs to this last request.
    EXPECT_EQ(platform->screens.size(), 1u);
}

TEST_F(ServiceTest, AScreenRequestWhoseAnswerNeverComesStillClearsTheFlagWhenThePlatformDropsIt) {
    platform->authenticated = true;
    service->ShowAchievementUI();
    ASSERT_TRUE(service->isShowingAchievementUi());
    // Clearing the queue destroys the held callback without running it. The flag is expected to
    // drop right here, so its reset has to hang on the callback's lifetime and not just on its
    // being called.
    platform->screens.clear();  // the platform went away without answering
    EXPECT_FALSE(service->isShowingAchievementUi());
    service->ShowAchievementUI();
    // Proves that the service really accepts requests again, beyond what the flag reports.
    EXPECT_EQ(platform->screens.size(), 1u);
}

TEST_F(ServiceTest, WithoutAPlatformInstanceEverythingReadsAsSignedOut) {
    platform->instance = false;
    // Set to true on purpose: the signed-out reading below can then come only from the missing
    // instance, not from this flag.
    platform->authenticated = true;
    EXPECT_FALSE(service->IsAuthenticated());
    auto unlock = service->TryUnlockAchievementAsync("a");
    ASSERT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_EQ(unlock.Result().FailureReason, AchievementProgressionFailureReason::AuthenticationFailed);
    // The user's id and name do not depend on the instance check: the service still passes on what
    // the platform returns.
    EXPECT_EQ(service->GetUserId(), "u-1");
    EXPECT_EQ(service->GetUserDisplayName(), "Robin");
}

}  // namespace
