// The reminders question: its body springs up to the size its template gives it, either answer
// counts one prompt and closes the popup, and enabling asks the device only once the popup has
// begun to close.
#include "meta/notifications/ui/ui_notifications_permission_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "economy/economy_registration.h"
#include "meta/meta_registration.h"
#include "meta/notifications/i_notifications_provider.h"
#include "persistence/game_saves/notification_permission_save.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Thornvale::Bowfolk::Notifications::NotificationPermissionSave;
using Thornvale::Bowfolk::Notifications::UI::UINotificationsPermissionPopup;

// The device's question, answered at once; it notes whether the popup was closing when asked.
class AskedDevice final : public Thornvale::Notifications::INotificationsProvider {
public:
    // Stays empty until the fixture sets it. RequestPermission tests it before the call, since
    // calling an empty std::function throws.
    std::function<bool()> popupClosing;
    // Gets one entry per request, so its size counts the requests and each value tells whether the
    // popup was already closing at that moment.
    std::vector<bool> closingWhenAsked;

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
    // The task comes back already finished with a refusal, so no test has to step the world for
    // the device's reply.
    Engine::Task<bool> RequestPermission() override {
        closingWhenAsked.push_back(popupClosing && popupClosing());
        return Engine::Task<bool>::FromResult(false);
    }
};

// The members are initialised before the constructor body runs, so save and device exist by the
// time they are bound. The bindings come before Open, and popup stays null until Show has
// succeeded.
struct PermissionPopupFixture : testing::Test {
    PermissionPopupFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterMetaComponents(registry);
        w.container.Bind<NotificationPermissionSave>().FromInstance(save);
        w.container.Bind<Thornvale::Notifications::INotificationsProvider>().FromInstance(device);
        w.Open();
        // Reads popup at the time of the question, not now, when it is still null. The null test
        // makes a request before the first Show count as not closing.
        device->popupClosing = [this] { return popup && popup->IsClosing(); };
    }

    // Must return void, because the ASSERT macros leave a function with a bare return.
    void Show() {
        auto task = w.controller->AddScreenAsync<UINotificationsPermissionPopup>();
        ASSERT_TRUE(w.Await(task));
        popup = task.Result();
        ASSERT_NE(popup, nullptr);
        w.controller->ShowScreen(popup);
    }
    // Dereferences what Find returns, so call it only while the popup exists: after Show and
    // before its close has run out.
    Engine::Vector3 BodyScale() const {
        return w.driver.Find("Popup_Notification/Panel")->transform().localScale();
    }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<NotificationPermissionSave> save = std::make_shared<NotificationPermissionSave>();
    std::shared_ptr<AskedDevice> device = std::make_shared<AskedDevice>();
    // Not owned here. The popup goes away with its close, and the next Show puts a new pointer in.
    UINotificationsPermissionPopup* popup = nullptr;
};

TEST_F(PermissionPopupFixture, TheBodySpringsUpToItsTemplateScaleAndShrinksAway) {
    Show();
    EXPECT_FLOAT_EQ(BodyScale().x, 0.0f);
    // Ten steps catch the body above its final size. Thirty more let it settle, which is why the
    // other test steps 40 before it answers.
    w.world.Step(10);
    EXPECT_GT(BodyScale().x, 1.0f) << "the elastic overshoots on its way";
    w.world.Step(30);
    EXPECT_FLOAT_EQ(BodyScale().x, 1.0f);
    ASSERT_TRUE(w.driver.Click("Popup_Notification/Panel/LaterButton"));
    // Six steps land in the middle of the close, with the body still there but smaller. Ten more,
    // 16 in all, are enough for the popup to be gone.
    w.world.Step(6);
    EXPECT_LT(BodyScale().x, 1.0f);
    w.world.Step(10);
    EXPECT_FALSE(w.driver.Exists("Popup_Notification")) << "gone after its 0.2 s close";
}

TEST_F(PermissionPopupFixture, EitherAnswerCountsOnePromptAndOnlyEnableAsksTheDeviceOnceClosing) {
    struct Case {
        const char* answer;
        std::vector<bool> asked;
    };
    // The back button counts as an answer but leaves the device unasked, just like LaterButton.
    const Case cases[] = {{"EnableButton", {true}}, {"LaterButton", {}}, {"back button", {}}};
    int prompts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Device and save are shared by the three cases. The list is emptied here, while the
        // save's count runs on, so prompts must reach 1, 2 and 3.
        device->closingWhenAsked.clear();
        Show();
        w.world.Step(40);
        const std::string answer = c.answer;
        // The back button is no node under the panel, so this case calls the popup itself, which
        // returns true when it takes the press.
        const bool answered = answer == "back button" ? popup->TryCloseFromBackButton()
                                                      : w.driver.Click("Popup_Notification/Panel/" + answer);
        ASSERT_TRUE(answered);
        // Both handlers are called directly on a popup that is already closing. If they still
        // acted, the prompt count would rise past one per answer, and the LaterButton case would
        // find a request in a list that must be empty.
        popup->OnLaterClicked();
        popup->OnEnableClicked();
        EXPECT_FALSE(popup->TryCloseFromBackButton()) << "answered already";
        EXPECT_EQ(save->promptShownCount(), ++prompts) << "one prompt per answer";
        EXPECT_EQ(device->closingWhenAsked, c.asked);
        w.world.Step(20);
        EXPECT_FALSE(w.driver.Exists("Popup_Notification"));
    }
}

}  // namespace
