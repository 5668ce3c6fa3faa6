/*
 * Shows a daily reward tile and takes its reward through the shop. Setup gives the tile its item,
 * listens to that item's purchase events and draws it; a press on the button goes to Buy, and the
 * result comes back through those events, not from the call. Enabling connects the button and the
 * item, disabling lets go of both.
 */
#include "screens/offers/ui_daily_reward.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/i_shop.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}

void UIDailyReward::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

Thornvale::UI::UIController* UIDailyReward::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// The order matters: Listen subscribes to whatever shopItem_ holds, so the new item is stored
// first, and the old item's connections go as the new ones are made.
void UIDailyReward::Setup(std::shared_ptr<BowfolkItem> shopItem) {
    shopItem_ = std::move(shopItem);
    Listen();
    UpdateDailyReward();
}

void UIDailyReward::OnEnable() {
    if (Engine::Button* button = rewardButton_.Get()) click_ = button->onClick().Subscribe([this] { Buy(); });
    // A tile may be enabled before Setup has given it an item; Setup then does the listening
    // itself.
    if (shopItem_) Listen();
}

void UIDailyReward::OnDisable() {
    click_.Disconnect();
    // A disabled tile no longer reacts to its item; OnEnable subscribes again.
    itemEvents_.clear();
}

void UIDailyReward::Listen() {
    // Makes repeated calls harmless: Setup followed by OnEnable still leaves one handler per
    // event.
    itemEvents_.clear();
    if (!shopItem_) return;
    itemEvents_.push_back(shopItem_->ItemBoughtSucceeded().Subscribe([this] {
        // The tile is redrawn first, so it already shows the sold panel when the controller
        // updates its nodes.
        UpdateDailyReward();
        if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
    }));
    itemEvents_.push_back(shopItem_->ItemBoughtFailed().Subscribe([this] {
        // shopItem_ is read when the event fires. It cannot be null then, as these connections
        // exist only for an item that is set.
        Engine::Log::Error("[UIDailyReward] Daily reward purchase failed: item={}", shopItem_->Id());
    }));
}

void UIDailyReward::UpdateDailyReward() {
    if (!shopItem_) return;
    // One answer drives the whole tile: while the item can be taken, the free panel, the badge and
    // the button are on and the sold panel is off; once it cannot, all four flip.
    const bool canBuy = shopItem_->CanBePurchased();
    if (Engine::GameObject* sold = soldPanel_.Get()) sold->SetActive(!canBuy);
    if (Engine::GameObject* free = freePanel_.Get()) free->SetActive(canBuy);
    if (Engine::GameObject* badge = notification_.Get()) badge->SetActive(canBuy);
    if (Engine::Text* count = countText_.Get()) count->SetText(std::to_string(shopItem_->GetRewardCount()));
    // An item without an icon name leaves the image's present sprite in place.
    if (Engine::Image* icon = icon_.Get(); icon && !shopItem_->Icon.empty())
        icon->SetSpriteName(shopItem_->Icon);
    if (Engine::Button* button = rewardButton_.Get()) button->SetInteractable(canBuy);
}

void UIDailyReward::Buy() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    if (!shopItem_) return;
    // The pricing is resolved for the log alone and does not decide the purchase; without one,
    // currency and price are logged empty. The cast drops the fraction, so 1.99 is logged as "1".
    const auto pricing = shopItem_->ResolvePricing();
    const auto& currency = pricing ? pricing->Currency() : nullptr;
    Engine::Log::Info("[UIDailyReward] Daily reward purchase: item={}, currency={}, price={}",
                      shopItem_->Id(), currency ? currency->Name : std::string(),
                      pricing ? std::to_string(static_cast<int>(pricing->Price())) : std::string());
    // No redraw follows here: the success handler made in Listen does it, and a failure is only
    // logged.
    if (shop_) shop_->Buy(shopItem_.get(), std::make_shared<BowfolkTransactionInfo>("popup"));
}

void UIDailyReward::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("freePanel", freePanel_);
    v.Field("soldPanel", soldPanel_);
    v.Field("countText", countText_);
    v.Field("notification", notification_);
    v.Field("rewardButton", rewardButton_);
}

}  // namespace Bowfolk
