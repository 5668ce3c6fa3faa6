/*
 * Forwards the shop's questions and claims by token type to GodCardsOfferService and then shows
 * what a claim gave. Claiming and showing are separate calls: ClaimSelected fills the Claim, and
 * ShowClaimResult opens a popup for it without waiting. With no offer service, counts are 0 and
 * claims fail.
 */
#include "collection/gods/god_cards_shop.h"

#include <exception>

#include "collection/gods/god_cards_offer_service.h"
#include "collection/gods/ui/ui_god_cards_offer_result.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

GodCardsShop::GodCardsShop(
    std::shared_ptr<GodCardsOfferService> offer,
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers)
    : offer_(std::move(offer)), controllers_(std::move(controllers)) {}

bool GodCardsShop::HasGodFor(const std::string& tokenType) const {
    // Asked before every purchase, so an unknown token must not log each time.
    return offer_ && offer_->GetCardsCount(tokenType) > 0;
}

int32_t GodCardsShop::CardsCountFor(const std::string& tokenType) const {
    return offer_ ? offer_->GetCardsCount(tokenType) : 0;
}

bool GodCardsShop::ClaimSelected(const std::string& tokenType, Claim& claim) {
    claim = {};
    if (!offer_) return false;
    GodCardsOfferResult result;
    if (!offer_->ClaimSelected(tokenType, result) || !result.IsSuccess()) return false;
    claim.Cards = result.Cards;
    return true;
}

// The caller needs an event to refer to even without a service; this class never raises noOffer_.
Engine::Event<>& GodCardsShop::OfferAdvanced() {
    return offer_ ? offer_->OfferAdvanced() : noOffer_;
}

void GodCardsShop::ShowClaimResult(const Claim& claim) {
    if (!claim.IsSuccess()) return;
    // The coroutine takes its own copy of the claim, as it may resume after the caller's is gone.
    OpenResult(weak_from_this(), claim).Forget();
}

Engine::Task<void> GodCardsShop::OpenResult(std::weak_ptr<GodCardsShop> self, Claim claim) {
    std::shared_ptr<GodCardsShop> shop = self.lock();
    Thornvale::UI::UIController* ui = shop && shop->controllers_ ? shop->controllers_->instance() : nullptr;
    if (!ui) co_return;
    // Lets go of the shop during the wait, so a loading popup does not keep it alive; it is locked
    // again afterwards.
    shop.reset();
    try {
        Gameplay::UI::UIGodCardsOfferResult* popup =
            co_await ui->AddScreenAsync<Gameplay::UI::UIGodCardsOfferResult>();
        shop = self.lock();
        if (!popup) co_return;
        if (!shop) {
            // No shop is left to hold the continue subscription.
            popup->Close(true);
            co_return;
        }
        popup->Setup(claim.Cards);
        shop->resultContinue_ = popup->ContinueClicked().Subscribe([popup] { popup->Close(false); });
        ui->ShowScreen(popup);
    } catch (const std::exception& error) {
        // Nobody awaits the forgotten task, so a failure is logged here.
        Engine::Log::Error("[GodCardsShop] The claimed cards could not be shown: {}", error.what());
    }
}

}  // namespace Bowfolk
