// The menu chain's calendar step, run on its own with the screens it opens: when it shows the
// window, when a claim leads on to the notification question, and that it lets the chain go on
// however the showing ends.
#include "meta/daily_rewards/show_daily_reward_command.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "meta/notifications/bowfolk/notification_permission_checker.h"
#include "meta/notifications/ui/ui_notifications_permission_popup.h"
#include "persistence/game_saves/notification_permission_save.h"
#include "tests/meta/daily_rewards/ui/calendar_window_rig.h"

namespace {

using CalendarWindowTesting::CalendarWindowWorld;
using Thornvale::Bowfolk::Meta::DailyRewards::DailyRewardsWindow;
using Thornvale::Bowfolk::Meta::DailyRewards::ShowDailyRewardCommand;
using Thornvale::Bowfolk::Notifications::NotificationPermissionChecker;
using Thornvale::Bowfolk::Notifications::NotificationPermissionSave;
using Thornvale::Bowfolk::Notifications::UI::UINotificationsPermissionPopup;

// Counts the device's permission questions.
class AskedNotifications final : public Thornvale::Notifications::INotificationsProvider {
public:
    void SetUpNotification(const Thornvale::Notifications::Notification&) override {}
    int32_t GetLastNotificationIntentId() override { return -1; }
    std::optional<Thornvale::Notifications::Notification> GetLastNotificationIntent() override {
        return std::nullopt;
    }
    Thornvale::Notifications::NotificationStatus GetNotificationStatus(int32_t) override {
        return Thornvale::Notifications::NotificationStatus::Unknown;
    }
    void CancelBy(int32_t) override {}
    void CancelAllNotifications() override {}
    // The returned task is already finished, so a caller awaiting it goes on without another
    // frame, and the counter is the one trace the call leaves.
    Engine::Task<bool> RequestPermission() override {
        ++asked;
        return Engine::Task<bool>::FromResult(true);
    }
    int asked = 0;
};

// The base is built first, so the container and the calendar exist by the time this constructor
// body runs. The save and the device are member initialisers, made before the body too, which lets
// the bindings hand out the very objects the tests read back.
struct StepWorld : CalendarWindowWorld {
    StepWorld() {
        // Run gives the command the save but not the device, so a permission request can reach the
        // counter only through this container.
        w.container.Bind<NotificationPermissionSave>().FromInstance(save);
        w.container.Bind<Thornvale::Notifications::INotificationsProvider>().FromInstance(device);
        w.Open();
        // The calendar comes over the main menu.
        EXPECT_TRUE(w.OpenMenu());
    }

    // A fresh step as the chain makes one, run.
    Engine::Task<void> Run() {
        // Kept in a member rather than a local, because the task may still be suspended inside the
        // command when Run returns.
        command = std::make_shared<ShowDailyRewardCommand>();
        command->DailyRewards = c.calendar;
        command->UIController =
            w.container.Resolve<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
        command->NotificationPermissionSave = save;
        // The lambda reads the flag each time it is called, so a test has to set it before the
        // step reaches the permission check, and this world has to outlive the command.
        command->NotificationPermissionChecker =
            std::make_shared<NotificationPermissionChecker>([this] { return permitted; });
        Engine::Task<void> task = command->ExecuteAsync();
        // These frames let the window load and show, so a caller can look for it right after Run
        // without advancing time itself.
        w.world.Step(3);
        return task;
    }
    DailyRewardsWindow* OpenWindow() {
        // Starts as null so that a failed lookup, whose return value is dropped here, gives
        // callers a null to test for.
        DailyRewardsWindow* open = nullptr;
        w.controller->TryGetActiveScreen(open);
        return open;
    }
    bool PopupOpen() const { return w.controller->HasActiveScreen<UINotificationsPermissionPopup>(); }

    std::shared_ptr<NotificationPermissionSave> save = std::make_shared<NotificationPermissionSave>();
    std::shared_ptr<AskedNotifications> device = std::make_shared<AskedNotifications>();
    std::shared_ptr<ShowDailyRewardCommand> command;
    bool permitted = false;
};

// Locked never unlocks the calendar, AllTaken opens day 1 and takes it, and WindowOpen leaves day
// 1 open with its window already showing. In each case the task must be finished by the time Run
// returns.
TEST(ShowDailyRewardCommand, NothingToTakeOrAWindowAlreadyOpenLetsTheChainGoOnAtOnce) {
    enum class Setup { Locked, AllTaken, WindowOpen };
    for (Setup setup : {Setup::Locked, Setup::AllTaken, Setup::WindowOpen}) {
        SCOPED_TRACE(static_cast<int>(setup));
        StepWorld f;
        if (setup != Setup::Locked) f.OpenDays(1);
        if (setup == Setup::AllTaken) f.c.calendar->ApplyAndClaimReward(0);
        if (setup == Setup::WindowOpen) f.Open();
        // Counted after the setup because the number differs by case: WindowOpen already has the
        // calendar on top of the menu.
        const int screens = f.w.controller->ActiveScreensCount();
        Engine::Task<void> step = f.Run();
        EXPECT_TRUE(step.IsCompletedSuccessfully());
        EXPECT_EQ(f.w.controller->ActiveScreensCount(), screens);
        // In AllTaken a day was claimed straight on the calendar and the total is still 0, so such
        // a claim does not by itself count as a collection.
        EXPECT_EQ(f.save->totalCollectionCount(), 0);
    }
}

// Each case claims day 1 once, so the total ends one above where it began: 0 becomes 1 and asks, 1
// becomes 2 and does not. The third case has the same count as the first and differs only in the
// permission.
TEST(ShowDailyRewardCommand, AClaimLeadsToTheNotificationQuestionOnlyWhenItIsDueAndNotYetAllowed) {
    struct Case {
        const char* name;
        int collectionsBefore;
        bool permitted;
        bool asks;
    };
    const Case cases[] = {{"first collection", 0, false, true},
                          {"not due at the second collection before any answer", 1, false, false},
                          {"already allowed", 0, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StepWorld f;
        // The history has to be in the save before the step runs, since the claim below adds to
        // it.
        for (int i = 0; i < k.collectionsBefore; ++i) f.save->IncrementCollection();
        f.permitted = k.permitted;
        f.OpenDays(1);
        Engine::Task<void> step = f.Run();
        DailyRewardsWindow* window = f.OpenWindow();
        ASSERT_NE(window, nullptr);
        f.Advance(0.6f);
        EXPECT_FALSE(step.IsCompleted()) << "the chain waits for the window";
        window->OnCloseClick();  // takes the open day
        // The sweep takes 0.5 s of animation and a 0.4 s pause, and the window then needs up to
        // 0.3 s to go, about 1.2 s in all, so 1.5 s covers it.
        f.Advance(1.5f);
        EXPECT_EQ(f.OpenWindow(), nullptr);
        EXPECT_EQ(f.save->totalCollectionCount(), k.collectionsBefore + 1);
        EXPECT_EQ(f.PopupOpen(), k.asks);
        if (k.asks) {
            EXPECT_FALSE(step.IsCompleted()) << "the chain waits for the question too";
            ASSERT_TRUE(f.w.driver.Click("Popup_Notification/Panel/LaterButton"));
            f.Advance(0.5f);
            EXPECT_FALSE(f.PopupOpen());
            EXPECT_EQ(f.save->promptShownCount(), 1);
            EXPECT_EQ(f.device->asked, 0) << "later does not ask the device";
        }
        // Without a question the step ends with the window; with one it ends after the popup has
        // been answered.
        EXPECT_TRUE(step.IsCompletedSuccessfully());
    }
}

// Close is called directly, which skips the sweep that OnCloseClick would start, so day 1 stays
// open and unclaimed. It is the claim, not the showing, that leads to the question and adds to the
// total.
TEST(ShowDailyRewardCommand, AWindowClosedWithoutAClaimAsksNothingAndCountsNoCollection) {
    StepWorld f;
    f.OpenDays(1);
    Engine::Task<void> step = f.Run();
    ASSERT_NE(f.OpenWindow(), nullptr);
    f.OpenWindow()->Close(false);
    f.Advance(0.5f);
    EXPECT_TRUE(step.IsCompletedSuccessfully());
    EXPECT_FALSE(f.PopupOpen());
    EXPECT_EQ(f.save->totalCollectionCount(), 0);
    EXPECT_EQ(f.c.claimed.size(), 0u);
}

// Both answers raise the shown count to 1 and let the step finish; the device counter is what
// tells them apart.
TEST(ShowDailyRewardCommand, EnableAndTheBackButtonBothAnswerTheQuestionAndOnlyEnableAsksTheDevice) {
    for (const bool enable : {true, false}) {
        SCOPED_TRACE(enable ? "enable" : "back");
        StepWorld f;
        f.OpenDays(1);
        Engine::Task<void> step = f.Run();
        f.Advance(0.6f);
        f.OpenWindow()->OnCloseClick();
        f.Advance(1.5f);
        ASSERT_TRUE(f.PopupOpen());
        f.Advance(0.4f);
        UINotificationsPermissionPopup* popup = nullptr;
        // The step opened the popup itself, so the test has to fetch it from the controller; only
        // the back branch uses the pointer.
        ASSERT_TRUE(f.w.controller->TryGetActiveScreen(popup));
        if (enable)
            ASSERT_TRUE(f.w.driver.Click("Popup_Notification/Panel/EnableButton"));
        else
            EXPECT_TRUE(popup->TryCloseFromBackButton());
        f.Advance(0.5f);
        EXPECT_FALSE(f.PopupOpen());
        EXPECT_EQ(f.save->promptShownCount(), 1);
        EXPECT_EQ(f.device->asked, enable ? 1 : 0);
        EXPECT_TRUE(step.IsCompletedSuccessfully());
    }
}

TEST(ShowDailyRewardCommand, AWindowThatFailsToLoadIsReportedAndLetsTheChainGoOn) {
    StepWorld f;
    f.OpenDays(1);
    // The text breaks off inside the components array, so it cannot be parsed. It must be written
    // before Run, which loads the window; the menu is already open and is not affected.
    f.w.Write("UI/Screens/DailyRewardsWindow", "{ \"name\": \"DailyRewardsWindow\", \"components\": [ ");
    // Capturing starts before Run because the error may be logged during the frames that Run
    // steps.
    Engine::LogCapture log;
    Engine::Task<void> step = f.Run();
    f.Advance(0.2f);
    // The load failure must end in the log and not in the task, or the chain awaiting it would
    // fail as well.
    EXPECT_TRUE(step.IsCompletedSuccessfully());
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(f.OpenWindow(), nullptr);
    EXPECT_EQ(f.c.claimed.size(), 0u);
}

}  // namespace
