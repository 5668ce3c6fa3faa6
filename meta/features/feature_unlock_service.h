#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_controller.h"
#include "meta/contracts/i_feature_unlock_service.h"
#include "meta/features/features_unlock_settings.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Bowfolk::Save {
class FeatureUnlockSave;
}
namespace Thornvale::UI {
class UIScreen;
}

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

class FeaturesUnlockStatus;

// Announces each menu feature once, at the menu visit on which it opens: one popup per feature,
// one after another in the settings' order. A feature is marked announced just before its popup
// shows, so quitting in the middle never repeats it.
class FeatureUnlockService final : public ::Bowfolk::IFeatureUnlockService,
                                   public std::enable_shared_from_this<FeatureUnlockService> {
public:
    FeatureUnlockService() = default;
    // Outside a container.
    FeatureUnlockService(std::shared_ptr<const FeaturesUnlockStatus> status,
                         std::shared_ptr<Thornvale::Bowfolk::Save::FeatureUnlockSave> save,
                         std::shared_ptr<const FeaturesUnlockSettings> settings);
    void Inject(Engine::Injector& injector);

    bool HasPendingUnlocks() const override;
    int32_t GetUnlockLevel(FeatureKey key) const;

    // Queues the features due now and starts showing them; true when the caller's `onComplete`
    // (may be empty) will be called: something was queued, or a run is already going, which the
    // new features join. Every kept callback is called once, when the run's last popup closed.
    // Features opened earlier and never announced are marked announced without a popup.
    bool TryShowFeatureUnlocks(Thornvale::UI::UIController* uiController,
                               std::function<void()> onComplete) override;
    // Shows the next queued feature, or ends the run.
    void ShowNext();

    bool running() const { return running_; }
    const std::deque<FeatureKey>& pendingPopups() const { return pendingPopups_; }

private:
    bool IsDue(FeatureKey key) const;
    void Finish();
    // The popup could not be made or shown: the run goes on with the next feature.
    void PopupFailed(FeatureKey key, const char* why);
    void PopupReady(FeatureKey key, Thornvale::UI::UIScreen* popup);
    static Engine::Task<void> OpenPopup(std::shared_ptr<FeatureUnlockService> self, FeatureKey key,
                                        const FeatureVisualData* visual);

    std::shared_ptr<const FeaturesUnlockStatus> status_;
    std::shared_ptr<Thornvale::Bowfolk::Save::FeatureUnlockSave> save_;
    std::shared_ptr<const FeaturesUnlockSettings> settings_;
    std::deque<FeatureKey> pendingPopups_;
    Engine::Ref<Thornvale::UI::UIController> uiController_;
    std::vector<std::function<void()>> onComplete_;
    bool running_ = false;
    Engine::Connection popupClosed_;
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
