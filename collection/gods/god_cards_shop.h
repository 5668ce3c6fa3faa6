/*
 * Declares a thin layer that passes claims by token type on to GodCardsOfferService and opens a
 * popup for a successful one. The shop must be owned by a shared_ptr, or weak_from_this is empty
 * and no popup opens.
 */
#pragma once
#include <memory>
#include <string>

#include "collection/contracts/i_god_cards_shop.h"
#include "engine/core/connection.h"
#include "engine/routines/task.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class GodCardsOfferService;

// The shop's god cards packs over the gods' cards offer, with the claim's result popup.
class GodCardsShop final : public IGodCardsShop, public std::enable_shared_from_this<GodCardsShop> {
public:
    GodCardsShop(std::shared_ptr<GodCardsOfferService> offer,
                 std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers);

    bool HasGodFor(const std::string& tokenType) const override;
    int32_t CardsCountFor(const std::string& tokenType) const override;
    bool ClaimSelected(const std::string& tokenType, Claim& claim) override;
    Engine::Event<>& OfferAdvanced() override;
    void ShowClaimResult(const Claim& claim) override;

private:
    // Static and given a weak pointer, so the waiting coroutine does not rely on a live shop.
    static Engine::Task<void> OpenResult(std::weak_ptr<GodCardsShop> self, Claim claim);

    std::shared_ptr<GodCardsOfferService> offer_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    // Stands in for the service's event when offer_ is null.
    Engine::Event<> noOffer_;
    // Subscription to the latest popup's continue button; the next result replaces it.
    Engine::Connection resultContinue_;
};

}  // namespace Bowfolk
