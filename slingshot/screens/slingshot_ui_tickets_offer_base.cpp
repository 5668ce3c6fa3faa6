/*
 * Drives a ticket offer popup: it opens and ends the offers of the pack views with the screen,
 * picks the currency counter to display and closes after a purchase. RefreshCurrencyNodes is the
 * shared step, run on injection, start and show; it calls the BeforeCurrencyNodes and
 * WantsGemsCounter hooks, through which a subclass can add its own offer. Subscriptions made with
 * Listen last until OnDestroy.
 */
#include "slingshot/screens/slingshot_ui_tickets_offer_base.h"

#include <algorithm>

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"
#include "slingshot/screens/slingshot_tickets_shop_item_view.h"

namespace SlingshotGame {

using Thornvale::UI::UINodeId;

void SlingshotUITicketsOfferBase::Inject(Engine::Injector& injector) {
    UIController_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    RefreshCurrencyNodes();
}

void SlingshotUITicketsOfferBase::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("shopItemsViews", shopItemsViews_);
    v.Field("animation", animation_);
    v.Field("closeButton", closeButton_);
}

Thornvale::UI::UIController* SlingshotUITicketsOfferBase::controller() const {
    return UIController_ ? UIController_->instance() : nullptr;
}

void SlingshotUITicketsOfferBase::Start() {
    UIScreen::Start();
    for (const auto& ref : shopItemsViews_)
        if (SlingshotTicketsShopItemView* view = ref.Get())
            Listen(view->ItemBoughtSucceeded().Subscribe([this] { OnItemBoughtSucceeded(); }));
    if (Engine::Button* button = closeButton_.Get())
        Listen(button->onClick().Subscribe([this] {
            if (!IsClosing()) Close(false);
        }));
    // Set before the refresh, whose BeforeCurrencyNodes hook may wait for both this flag and
    // shown_. Whichever of Start and OnStartShow comes second then finds both set.
    offersInitialized_ = true;
    RefreshCurrencyNodes();
}

void SlingshotUITicketsOfferBase::OnDestroy() {
    connections_.clear();
    UIScreen::OnDestroy();
}

void SlingshotUITicketsOfferBase::OnStartShow() {
    UIScreen::OnStartShow();
    shown_ = true;
    // The packs get their offers before the refresh below, which asks them whether they use gems.
    for (const auto& ref : shopItemsViews_)
        if (SlingshotTicketsShopItemView* view = ref.Get()) view->ShowOffer(Placement(), showReason_);
    RefreshCurrencyNodes();
}

Engine::Sequence SlingshotUITicketsOfferBase::PlayShowAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIScreen::PlayShowAnimation();
}

Engine::Sequence SlingshotUITicketsOfferBase::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIScreen::PlayCloseAnimation();
}

void SlingshotUITicketsOfferBase::OnStartClose() {
    UIScreen::OnStartClose();
    for (const auto& ref : shopItemsViews_)
        if (SlingshotTicketsShopItemView* view = ref.Get()) view->EndOffer();
}

// One pack that uses gems is enough; empty references are passed over, and an empty list gives the
// tickets counter.
bool SlingshotUITicketsOfferBase::WantsGemsCounter() const {
    return std::any_of(shopItemsViews_.begin(), shopItemsViews_.end(), [](const auto& ref) {
        const SlingshotTicketsShopItemView* view = ref.Get();
        return view && view->UsesGems();
    });
}

void SlingshotUITicketsOfferBase::RefreshCurrencyNodes() {
    if (IsClosing()) return;
    BeforeCurrencyNodes();
    const UINodeId chosen = WantsGemsCounter() ? UINodeId::Gem : UINodeId::SlingshotTickets;
    const UINodeId other = chosen == UINodeId::Gem ? UINodeId::SlingshotTickets : UINodeId::Gem;
    std::vector<UINodeId> nodes = Nodes();
    const bool hasChosen = std::find(nodes.begin(), nodes.end(), chosen) != nodes.end();
    const bool hasOther = std::find(nodes.begin(), nodes.end(), other) != nodes.end();
    // Nothing to change, so the node list is not set again and the controller is not asked to
    // refresh.
    if (hasChosen && !hasOther) return;
    // Only the two counters are exchanged and other nodes keep their order. If gems are wanted and
    // the list holds tickets and one other node, the tickets go and Gem is added at the end.
    nodes.erase(std::remove(nodes.begin(), nodes.end(), other), nodes.end());
    if (!hasChosen) nodes.push_back(chosen);
    SetNodes(std::move(nodes));
    if (Thornvale::UI::UIController* ui = controller()) ui->RefreshScreenNodes(this);
}

void SlingshotUITicketsOfferBase::OnItemBoughtSucceeded() {
    if (isClosingAfterPurchase_) return;
    // Set before the hook and the close, so a further purchase report, even one raised from inside
    // OnFirstPurchase, does not run them again.
    isClosingAfterPurchase_ = true;
    OnFirstPurchase();
    if (!IsClosing()) Close(false);
}

bool SlingshotUITicketsOfferBase::TryCloseFromBackButton() {
    // False tells the caller that this press closed nothing, as a close is already under way.
    if (IsClosing()) return false;
    Close(false);
    return true;
}

}  // namespace SlingshotGame
