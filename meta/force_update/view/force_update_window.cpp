/*
 * Runs the update prompt: it shows the rewards on offer and turns the two buttons into signals and
 * actions. Setup must follow Inject, as the reward slots need the injected currency data. The
 * update button reports the press and opens the store page, leaving the window up; the later
 * button reports it, tells the window's own listeners and hides the window. Both signals carry the
 * target version given to Setup.
 */
#include "meta/force_update/view/force_update_window.h"

#include <utility>

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/view/reward_item_view.h"
#include "meta/force_update/view/reward_slots.h"
#include "platform/device/i_url_opener.h"

namespace Bowfolk::ForceUpdate::View {

namespace Flow = Thornvale::ForceUpdate::Flow;

// All three may be absent; the click handlers check the bus and the opener before using them.
void ForceUpdateWindow::Inject(Engine::Injector& injector) {
    currencyData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    urlOpener_ = injector.TryGet<Platform::IUrlOpener>();
}

void ForceUpdateWindow::Visit(Engine::FieldVisitor& v) {
    v.Field("laterButton", laterButton_);
    v.Field("updateButton", updateButton_);
    v.Field("rewardItems", rewardItems_);
}

void ForceUpdateWindow::OnEnable() {
    // Starts from an empty list so that enabling again cannot leave a button with two handlers.
    // OnDisable relies on the same clearing to unsubscribe.
    buttons_.clear();
    if (Engine::Button* button = updateButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnUpdateClicked(); }));
    if (Engine::Button* button = laterButton_.Get())
        buttons_.push_back(button->onClick().Subscribe([this] { OnLaterClicked(); }));
}

void ForceUpdateWindow::OnDisable() {
    buttons_.clear();
}

void ForceUpdateWindow::Setup(const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards,
                              std::shared_ptr<const Thornvale::ForceUpdate::ForceUpdateConfig> config,
                              std::string targetVersion) {
    config_ = std::move(config);
    targetVersion_ = std::move(targetVersion);
    FillRewardSlots(rewardItems_, rewards, currencyData_.get());
    // Without a config nothing says the update may wait: no way to postpone it.
    if (Engine::Button* later = laterButton_.Get())
        later->gameObject().SetActive(config_ && !config_->IsForce);
}

void ForceUpdateWindow::OnUpdateClicked() {
    // Fired ahead of the checks below, so the press is reported even when no page can be opened.
    if (signalBus_) signalBus_->Fire(Flow::ClickedUpdateButton{targetVersion_});
    // A missing config is treated like an empty address: a warning is logged and nothing opens.
    const std::string url = config_ ? config_->GooglePlayUrl : std::string();
    if (url.empty()) {
        Engine::Log::Warning("Store URL is not configured in ForceUpdateConfig");
        return;
    }
    if (!urlOpener_) {
        Engine::Log::Error("[ForceUpdateWindow] Nothing can open the store page {}", url);
        return;
    }
    urlOpener_->OpenURL(url);
}

// Refuses in the same cases in which Setup hides the button: no config, or a forced update.
void ForceUpdateWindow::OnLaterClicked() {
    // A forced update offers no way on, even if the button is pressed from code.
    if (!config_ || config_->IsForce) return;
    if (signalBus_) signalBus_->Fire(Flow::ClickedLaterButton{targetVersion_});
    clickedLater_.Invoke();
    // Hiding comes last: it disables the window, which drops the button connections, and by then
    // the signal and the listeners have been served.
    gameObject().SetActive(false);
}

}  // namespace Bowfolk::ForceUpdate::View
