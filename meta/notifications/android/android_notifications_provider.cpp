/*
 * Passes the game's notification calls on to the platform service, converting with ToAndroid on
 * the way out and ToGeneric on the way back. Initialize has to come before SetUpNotification,
 * since each notification sent names the channel registered there. RequestPermission returns a
 * task that a routine completes later, or one already completed when no routine host is set.
 */
#include "meta/notifications/android/android_notifications_provider.h"

#include <utility>

#include "bowfolk_app_identity.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/task_completion_source.h"
#include "framework/services/i_coroutine_provider.h"
#include "meta/notifications/android/notification_extensions.h"
#include "platform/notifications/notifications_stand_in.h"

namespace Thornvale::Notifications::Android {

namespace {

// Looks at the request once per frame until the player has answered.
Engine::Routine AwaitAnswer(std::shared_ptr<Platform::StandInPermissionRequest> request,
                            Engine::TaskCompletionSource<bool> answer) {
    while (request->Status() == Platform::StandInPermissionStatus::Pending) co_await Engine::NextFrame{};
    // Any final status other than Allowed counts as a no.
    answer.TrySetResult(request->Status() == Platform::StandInPermissionStatus::Allowed);
}

}  // namespace

AndroidNotificationsProvider::AndroidNotificationsProvider(
    std::shared_ptr<Platform::NotificationsStandIn> service, std::string channelId, std::string channelName)
    : service_(std::move(service)), channelId_(std::move(channelId)), channelName_(std::move(channelName)) {}

// The application id serves as the channel id and the product name as the channel name.
AndroidNotificationsProvider::AndroidNotificationsProvider(Engine::Injector& injector)
    : AndroidNotificationsProvider(injector.Get<Platform::NotificationsStandIn>(),
                                   Bowfolk::AppIdentity::kApplicationId, Bowfolk::AppIdentity::kProductName) {
    // Stays null when no routine host is bound; RequestPermission checks for that.
    CoroutineProvider = injector.TryGet<Utils::ICoroutineProvider>();
}

void AndroidNotificationsProvider::Initialize() {
    // An existing channel is left as it is, so a changed name or description does not reach it
    // from here. A channel found with an empty id counts as missing.
    if (auto existing = service_->GetNotificationChannel(channelId_); existing && !existing->id.empty())
        return;
    Platform::StandInNotificationChannel channel;
    channel.id = channelId_;
    channel.name = channelName_;
    channel.description = "Play " + channelName_;
    channel.importance = 4;
    channel.lockScreenVisibility = 0;
    service_->RegisterNotificationChannel(channel);
}

void AndroidNotificationsProvider::SetUpNotification(const Notification& notification) {
    Platform::StandInNotification sent = ToAndroid(notification);
    // Set after the conversion, so this channel replaces whatever ToAndroid put there.
    sent.channel = channelId_;
    service_->SendNotificationWithExplicitID(sent);
}

int32_t AndroidNotificationsProvider::GetLastNotificationIntentId() {
    const std::optional<Notification> intent = GetLastNotificationIntent();
    // A notification whose own Id is -1 could not be told from no intent.
    return intent ? intent->Id : -1;
}

std::optional<Notification> AndroidNotificationsProvider::GetLastNotificationIntent() {
    const std::optional<Platform::StandInNotificationIntent> intent = service_->GetLastNotificationIntent();
    if (!intent) return std::nullopt;
    return ToGeneric(*intent);
}

NotificationStatus AndroidNotificationsProvider::GetNotificationStatus(int32_t id) {
    // The number is carried over unchanged, so both sides must give each value the same meaning;
    // reordering one would silently misreport statuses.
    return static_cast<NotificationStatus>(service_->CheckScheduledNotificationStatus(id));
}

void AndroidNotificationsProvider::CancelBy(int32_t id) {
    service_->CancelNotification(id);
}

void AndroidNotificationsProvider::CancelAllNotifications() {
    service_->CancelAllNotifications();
}

void AndroidNotificationsProvider::Batch(const std::function<void()>& calls) {
    // The batch ends even when a call throws.
    struct Ending {
        Platform::NotificationsStandIn& service;
        ~Ending() { service.EndBatch(); }
    };
    service_->BeginBatch();
    // Created only after BeginBatch has returned, so a throw from BeginBatch itself does not lead
    // to an EndBatch.
    Ending ending{*service_};
    calls();
}

Engine::Task<bool> AndroidNotificationsProvider::RequestPermission() {
    Engine::TaskCompletionSource<bool> answer;
    std::shared_ptr<Platform::StandInPermissionRequest> request = service_->RequestPermission();
    if (CoroutineProvider) {
        // The routine's copy of answer completes the same task that is returned below.
        CoroutineProvider->StartCoroutine(AwaitAnswer(std::move(request), answer));
    } else if (request->Status() != Platform::StandInPermissionStatus::Pending) {
        // Already answered, so the task is complete before the caller gets it.
        answer.TrySetResult(request->Status() == Platform::StandInPermissionStatus::Allowed);
    } else {
        // Nothing would look again, so the question could never end.
        Engine::Log::Warning(
            "[AndroidNotificationsProvider] No routine host is bound to wait for the answer; taken as no");
        answer.TrySetResult(false);
    }
    return answer.task();
}

}  // namespace Thornvale::Notifications::Android
