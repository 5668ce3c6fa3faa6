// The update decisions over a clock the test moves: first launch, forced and polite prompts, and
// the reward owed once the app has reached the version a prompt asked for.
#include "meta/force_update/force_update_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/datetime/time_span.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/force_update_save.h"
#include "persistence/game_configs/force_update_config.h"

namespace {

using Thornvale::ForceUpdate::FixedAppVersion;
using Thornvale::ForceUpdate::ForceUpdateConfig;
using Thornvale::ForceUpdate::ForceUpdateSave;
using Thornvale::ForceUpdate::ForceUpdateSystem;

constexpr int64_t kHour = Engine::TimeSpan::kTicksPerHour;
constexpr int64_t kMinute = kHour / 60;
// 2025-01-01 00:00 UTC in ticks since the year 1.
constexpr int64_t kStart = 638'712'864'000'000'000LL;

// One install: its config, its record and the version it runs, on a clock the test moves.
class Install {
public:
    // The defaults put the app below the minimum, so an update is wanted unless a test says
    // otherwise. The system is made last because it takes the other three. The clock captures
    // this, so an Install must stay where it was built.
    explicit Install(std::string running = "1.0.0", std::string minimum = "1.2.0") {
        config->MinAllowedAndroidVersion = std::move(minimum);
        save->UseClock([this] { return now; });
        version = std::make_shared<FixedAppVersion>(std::move(running));
        system = std::make_unique<ForceUpdateSystem>(config, save, version);
    }

    // A real check and not a mere query: the first call on an install stores the launch time and
    // answers false, which is why many tests begin with a call whose result they ignore.
    bool Prompts() {
        std::string target;
        const bool show = system->ShouldShowUpdate(target);
        EXPECT_EQ(target, config->MinAllowedAndroidVersion) << "the target is the minimum in every case";
        return show;
    }
    // What the game does when it puts the prompt up.
    void ShowPrompt() { system->OnUpdatePromptShown(config->MinAllowedAndroidVersion); }
    void Minutes(int64_t minutes) { now += minutes * kMinute; }

    int64_t now = kStart;
    std::shared_ptr<ForceUpdateConfig> config = std::make_shared<ForceUpdateConfig>();
    std::shared_ptr<ForceUpdateSave> save = std::make_shared<ForceUpdateSave>();
    std::shared_ptr<FixedAppVersion> version;
    std::unique_ptr<ForceUpdateSystem> system;
};

TEST(ForceUpdateSystem, TheFirstLaunchNeverPromptsAndTheNextCheckDoes) {
    Install install;
    // Even a forced update gives way to the first launch.
    install.config->IsForce = true;
    EXPECT_FALSE(install.Prompts());
    EXPECT_EQ(install.save->Data().FirstLaunchTimeTicks, kStart);
    install.Minutes(1);
    EXPECT_TRUE(install.Prompts());
    EXPECT_EQ(install.save->Data().FirstLaunchTimeTicks, kStart) << "written once, never changed";
}

TEST(ForceUpdateSystem, AnAppAtOrAboveTheMinimumIsNeverPrompted) {
    // Against a running 1.0.0, "1.0" counts as equal, so missing parts read as zero. Blank and
    // unreadable minimums ask for nothing.
    for (const char* minimum : {"1.0", "1.0.0-rc1", "", "  ", "0.9.9", "garbage"}) {
        SCOPED_TRACE(minimum);
        Install install("1.0.0", minimum);
        install.config->IsForce = true;
        EXPECT_FALSE(install.Prompts());
        // The first false would come from the first launch in any case. Only this second check
        // shows that the version comparison says no.
        EXPECT_FALSE(install.Prompts());
    }
}

TEST(ForceUpdateSystem, AForcedPromptComesAtEveryStartWhateverTheInterval) {
    Install install;
    install.config->IsForce = true;
    install.Prompts();  // the first launch
    for (int start = 0; start < 3; ++start) {
        EXPECT_TRUE(install.Prompts());
        install.ShowPrompt();
        // Six minutes are far inside the polite interval of eight hours, so these prompts come
        // from IsForce alone.
        install.Minutes(6);
    }
}

TEST(ForceUpdateSystem, APolitePromptComesAtMostOncePerInterval) {
    Install install;
    install.Prompts();  // the first launch
    EXPECT_TRUE(install.Prompts()) << "never prompted before";
    install.ShowPrompt();
    EXPECT_EQ(install.save->Data().LastPromptShownTimeTicks, kStart);
    EXPECT_FALSE(install.Prompts());
    // 474 minutes are 7 hours 54 minutes, just short of the default interval. The 6 after them
    // make 480, exactly 8 hours, and the limit itself already counts as due.
    install.Minutes(474);
    EXPECT_FALSE(install.Prompts());
    install.Minutes(6);
    EXPECT_TRUE(install.Prompts()) << "exactly the interval later";
    // The interval is read from the config at each check, so the change works at once: 0.5 hours
    // are 30 minutes, refused at 29 and allowed at 30.
    install.config->MinIntervalBetweenPromptsHours = 0.5f;
    install.ShowPrompt();
    install.Minutes(29);
    EXPECT_FALSE(install.Prompts());
    install.Minutes(1);
    EXPECT_TRUE(install.Prompts());
}

TEST(ForceUpdateSystem, LaterPostponesToTheNextIntervalAndTheDecisionWaitsForIt) {
    // Pressing later only closes the prompt: the recorded prompt time keeps the next one away.
    Install install;
    install.Prompts();
    ASSERT_TRUE(install.Prompts());
    install.ShowPrompt();
    install.Minutes(60);
    EXPECT_FALSE(install.Prompts());
    // 60 and 420 minutes add up to the same 8 hours, counted from when the prompt was shown and
    // not from the check in between.
    install.Minutes(420);
    EXPECT_TRUE(install.Prompts());
}

TEST(ForceUpdateSystem, APromptTimeAheadOfTheClockDoesNotHoldPromptsBack) {
    Install install;
    install.Prompts();
    install.ShowPrompt();
    // The recorded prompt now lies 24 hours ahead. Waiting for it plus the interval would silence
    // prompts for 32 hours, so a time in the future is treated as due.
    install.now -= 24 * kHour;  // the device clock went back a day
    EXPECT_TRUE(install.Prompts());
}

TEST(ForceUpdateSystem, AnEmptyTargetRecordsNoPromptNotEvenItsTime) {
    Install install;
    // An empty string and no value at all are handled alike. The time has to stay 0 as well, or a
    // prompt for nothing would start the interval.
    install.system->OnUpdatePromptShown(std::string());
    install.system->OnUpdatePromptShown(std::nullopt);
    EXPECT_FALSE(install.save->PendingTargetVersion().has_value());
    EXPECT_EQ(install.save->Data().LastPromptShownTimeTicks, 0);
}

TEST(ForceUpdateSystem, TheRewardIsOwedOnceTheAppReachesThePromptedVersionAndClaimedOnce) {
    Install install("1.4.9", "1.5");
    // Starts with a leftover value to show that a refusal clears the target and does not just
    // leave it alone.
    std::optional<std::string> target = "stale";
    EXPECT_FALSE(install.system->ShouldShowReward(target)) << "nothing was asked for yet";
    EXPECT_FALSE(target.has_value());
    install.ShowPrompt();
    EXPECT_FALSE(install.system->ShouldShowReward(target)) << "1.4.9 has not reached 1.5";
    // The app may go past the version asked for. The target stays the prompted 1.5, not the
    // running 1.5.1, and that is the version recorded as rewarded.
    install.version->Set("1.5.1");
    ASSERT_TRUE(install.system->ShouldShowReward(target));
    EXPECT_EQ(target, "1.5");
    install.system->MarkRewardClaimed();
    EXPECT_EQ(install.save->RewardedTargetVersion(), "1.5");
    EXPECT_FALSE(install.save->PendingTargetVersion().has_value());
    EXPECT_FALSE(install.system->ShouldShowReward(target));
    EXPECT_FALSE(target.has_value());
}

TEST(ForceUpdateSystem, ANewerMinimumOwesASecondReward) {
    Install install("1.5", "1.6");
    // Stands for a reward claimed earlier. The prompt makes 1.6 pending, which differs from 1.5
    // but is not reached until the app runs 1.6.
    install.save->SetRewardedTargetVersion("1.5");
    install.ShowPrompt();
    std::optional<std::string> target;
    EXPECT_FALSE(install.system->ShouldShowReward(target));
    install.version->Set("1.6");
    ASSERT_TRUE(install.system->ShouldShowReward(target));
    EXPECT_EQ(target, "1.6");
}

TEST(ForceUpdateSave, ARewardForTheVersionAlreadyRewardedIsNotOwedAgain) {
    ForceUpdateSave save;
    save.SetPendingTargetVersion("1.5");
    save.SetRewardedTargetVersion("1.5");
    // 1.6 is past the pending 1.5, so only the match with the rewarded version holds the reward
    // back.
    EXPECT_FALSE(save.ShouldShowReward("1.6"));
    save.SetRewardedTargetVersion("v1.5");  // the same version, but not the same text
    EXPECT_TRUE(save.ShouldShowReward("1.6"));
    // An empty pending version means nothing was asked for, so even a much newer app is owed
    // nothing.
    save.SetPendingTargetVersion("");
    EXPECT_FALSE(save.ShouldShowReward("9"));
}

TEST(ForceUpdateSave, ClaimingWithNothingPendingKeepsTheRewardedVersion) {
    ForceUpdateSave save;
    save.SetRewardedTargetVersion("1.2");
    save.MarkRewardClaimed();
    EXPECT_EQ(save.RewardedTargetVersion(), "1.2");
    save.SetPendingTargetVersion("");
    // An empty pending version is cleared to unset but not copied over, otherwise the claim would
    // wipe out the rewarded 1.2 and with it the memory of that claim.
    save.MarkRewardClaimed();
    EXPECT_EQ(save.RewardedTargetVersion(), "1.2");
    EXPECT_FALSE(save.PendingTargetVersion().has_value());
}

TEST(ForceUpdateSystem, WithoutATestVersionTheBuildsOwnVersionRuns) {
    // All three parts may be null: the version then comes from the build and the config from its
    // defaults, whose minimum of 0.0.0 asks nobody to update.
    ForceUpdateSystem system(nullptr, nullptr, nullptr);
    EXPECT_EQ(system.RunningVersion(), Thornvale::ForceUpdate::BuildAppVersion().Current());
    EXPECT_FALSE(system.RunningVersion().empty());
    EXPECT_EQ(system.Config().MinAllowedVersion(), "0.0.0");
}

}  // namespace
