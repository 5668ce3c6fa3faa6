/*
 * Runs the announcement queue for newly opened features. TryShowFeatureUnlocks filters the
 * settings' features through the unlock status and the save, queues their keys and starts
 * ShowNext, which takes one key, marks it shown and hands it to the OpenPopup coroutine. A popup
 * that opens reports back through its closed event, one that fails through PopupFailed, and both
 * lead to ShowNext again until the queue is empty and Finish calls the waiting callbacks. A call
 * made during a run adds its features and callback to that run.
 */
#include "meta/features/feature_unlock_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "meta/features/features_unlock_status.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_feature_unlock_popup.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

FeatureUnlockService::FeatureUnlockService(std::shared_ptr<const FeaturesUnlockStatus> status,
                                           std::shared_ptr<Thornvale::Bowfolk::Save::FeatureUnlockSave> save,
                                           std::shared_ptr<const FeaturesUnlockSettings> settings)
    : status_(std::move(status)), save_(std::move(save)), settings_(std::move(settings)) {}

void FeatureUnlockService::Inject(Engine::Injector& injector) {
    status_ = injector.TryGet<FeaturesUnlockStatus>();
    save_ = injector.TryGet<Thornvale::Bowfolk::Save::FeatureUnlockSave>();
    settings_ = injector.TryGet<FeaturesUnlockSettings>();
}

int32_t FeatureUnlockService::GetUnlockLevel(FeatureKey key) const {
    return status_ ? status_->GetUnlockLevel(key) : FeaturesUnlockStatus::kNever;
}

bool FeatureUnlockService::IsDue(FeatureKey key) const {
    if (!status_ || !save_) return false;
    // The last comparison drops features whose level has already gone by: with unlock level 5 a
    // feature is due at level 5 but not at 6. Heroes opened early by hero count pass too, as their
    // unlock level is still ahead.
    return status_->IsUnlocked(key) && !save_->WasShown(key) &&
           GetUnlockLevel(key) >= status_->CurrentLevel();
}

bool FeatureUnlockService::HasPendingUnlocks() const {
    if (!settings_) return false;
    return std::any_of(settings_->Features.begin(), settings_->Features.end(),
                       [this](const FeatureVisualData& data) { return IsDue(data.Key); });
}

bool FeatureUnlockService::TryShowFeatureUnlocks(Thornvale::UI::UIController* uiController,
                                                 std::function<void()> onComplete) {
    // A null controller keeps the one from an earlier call.
    if (uiController) uiController_ = uiController;
    bool queued = false;
    if (settings_ && status_ && save_) {
        for (const FeatureVisualData& data : settings_->Features) {
            const FeatureKey key = data.Key;
            if (!status_->IsUnlocked(key) || save_->WasShown(key)) continue;
            // Opened while nothing could announce it: too late for a popup now.
            if (GetUnlockLevel(key) < status_->CurrentLevel()) {
                // A feature with unlock level 5 that is first looked at on level 7 ends here, and
                // the mark keeps later calls from considering it again.
                save_->MarkShown(key);
                continue;
            }
            // A run in progress already holds it.
            if (std::find(pendingPopups_.begin(), pendingPopups_.end(), key) != pendingPopups_.end())
                continue;
            // The save is marked only when ShowNext takes the key, so until then the queue itself
            // has to keep out duplicates, including a key listed twice in the settings.
            pendingPopups_.push_back(key);
            queued = true;
        }
    }
    // Here `onComplete` is dropped uncalled, so on false the caller has to go on by itself.
    if (!queued && !running_) return false;
    if (onComplete) onComplete_.push_back(std::move(onComplete));
    if (!running_) {
        // Set before ShowNext, because a run with nothing to show can reach Finish, which clears
        // the flag; setting it afterwards would leave the service running forever.
        running_ = true;
        ShowNext();
    }
    return true;
}

void FeatureUnlockService::ShowNext() {
    popupClosed_.Disconnect();
    if (pendingPopups_.empty()) {
        Finish();
        return;
    }
    const FeatureKey key = pendingPopups_.front();
    pendingPopups_.pop_front();
    // Points into the settings' vector and is read after the wait in OpenPopup, so the vector must
    // not change while a popup loads.
    const FeatureVisualData* visual = settings_ ? settings_->Find(key) : nullptr;
    // This also uses up the announcement of a popup that then fails to open.
    if (save_) save_->MarkShown(key);
    auto self = weak_from_this().lock();
    // Without an owner (a test's own object) the service runs on its own lifetime.
    if (!self) self = std::shared_ptr<FeatureUnlockService>(this, [](FeatureUnlockService*) {});
    OpenPopup(std::move(self), key, visual).Forget();
}

// Static with the owner passed by value, so the coroutine's own frame keeps an owned service alive
// across the wait; a member coroutine would hold only a raw `this`.
Engine::Task<void> FeatureUnlockService::OpenPopup(std::shared_ptr<FeatureUnlockService> self, FeatureKey key,
                                                   const FeatureVisualData* visual) {
    Thornvale::UI::UIController* controller = self->uiController_.Get();
    if (!controller) {
        self->PopupFailed(key, "there is no screen controller");
        co_return;
    }
    Thornvale::UI::UIScreen* popup = nullptr;
    std::string error;
    try {
        popup = co_await controller->AddScreenAsync<Thornvale::UI::UIScreen>(
            std::string(::Bowfolk::IFeatureUnlockPopup::kAddressableKey));
    } catch (const std::exception& failure) {
        error = failure.what();
    } catch (...) {
        error = "an unknown error";
    }
    // An exception with an empty text gets past this test, but popup is still null then, and the
    // cast below turns null into null and ends in PopupFailed as well.
    if (!error.empty()) {
        self->PopupFailed(key, error.c_str());
        co_return;
    }
    auto* announcement = dynamic_cast<::Bowfolk::IFeatureUnlockPopup*>(popup);
    if (!announcement) {
        // A template without the announcement cannot be filled in: drop it rather than show it blank.
        if (popup) popup->Close(true);
        self->PopupFailed(key, "the popup could not be made");
        co_return;
    }
    announcement->Setup(visual ? visual->Icon : std::string(), visual ? visual->FeatureName : std::string());
    self->PopupReady(key, popup);
}

void FeatureUnlockService::PopupReady(FeatureKey key, Thornvale::UI::UIScreen* popup) {
    // Read anew, since the controller may have gone while the popup was loading.
    Thornvale::UI::UIController* controller = uiController_.Get();
    if (!controller) {
        PopupFailed(key, "the screen controller went away");
        return;
    }
    FeatureUnlockService* service = this;
    // Subscribed before the screen is shown, so that even an immediate close moves the queue on.
    popupClosed_ = popup->OnClosed().Subscribe([service] { service->ShowNext(); });
    controller->ShowScreen(popup);
}

void FeatureUnlockService::PopupFailed(FeatureKey key, const char* why) {
    Engine::Log::Error("[FeatureUnlockService] The announcement of feature {} was not shown ({}); going on",
                       static_cast<int32_t>(key), why);
    ShowNext();
}

void FeatureUnlockService::Finish() {
    // The flag is cleared and the callbacks are moved out before the first is called, so a
    // callback may call TryShowFeatureUnlocks again: that starts a fresh run with its own list.
    running_ = false;
    std::vector<std::function<void()>> callbacks = std::move(onComplete_);
    onComplete_.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
