/*
 * Checks that the permission step holds its sequence until the player answers and then completes
 * successfully, whether the answer is yes or no. The answer is delayed by a number of frames, and
 * the test steps the world up to it.
 */
#include "meta/notifications/flow/request_notifications_permission_command.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/io/temp_directory.h"
#include "tests/meta/notifications/notifications_test_support.h"

namespace {

using Thornvale::Notifications::Flow::RequestNotificationsPermissionCommand;

TEST(RequestNotificationsPermissionCommand, TheSequenceGoesOnOnceThePlayerHasAnsweredWhateverTheAnswer) {
    for (const auto answer :
         {Platform::NotificationPermissionAnswer::Granted, Platform::NotificationPermissionAnswer::Denied}) {
        Engine::Testing::TempDirectory data;
        Platform::NotificationsStandInSettings settings;
        settings.permission = answer;
        // With three pending frames the step must still be open after two and done after the
        // third.
        settings.pendingFrames = 3;
        NotificationsTesting::Phone phone(data.path(), -1, settings);
        auto command = std::make_shared<RequestNotificationsPermissionCommand>();
        // The provider is set by hand and must be in place before ExecuteAsync, which asks it for
        // permission.
        command->NotificationsProvider = phone.provider;
        Engine::Task<void> step = command->ExecuteAsync();
        phone.world.Step(2);
        EXPECT_FALSE(step.IsCompleted()) << "the player is still reading the question";
        phone.world.Step(1);
        EXPECT_TRUE(step.IsCompletedSuccessfully());
    }
}

}  // namespace
