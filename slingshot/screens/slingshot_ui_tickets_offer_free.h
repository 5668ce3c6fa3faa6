#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Shop {
class IShop;
class Pricing;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Bowfolk {
class SlingshotTicketsItem;
}

namespace SlingshotGame {

// The popup a launch without a ticket opens: the catalogue's ticket pack through the shop, and a
// close button. The first bought pack raises TicketBought once, then the popup closes.
class SlingshotUITicketsOfferFree final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUITicketsOfferFree)

public:
    static constexpr std::string_view kAddressableKey = "Popup_TicketOffer_Free";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    Engine::Event<>& TicketBought() { return ticketBought_; }
    // Why the offer opened, for its analytics ("not_enough_tickets").
    void SetShowReason(std::string reason) { showReason_ = std::move(reason); }
    const std::string& ShowReason() const { return showReason_; }

    void Buy();
    bool TryCloseFromBackButton() override;

protected:
    bool CanCloseFromBackButton() const override { return true; }
    void OnStartShow() override;
    void OnStartClose() override;

private:
    void Refresh();
    // The first price the shop can take now, free first; null when none can.
    const Thornvale::Shop::Pricing* BuyablePricing() const;

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Bowfolk::SlingshotTicketsItem> item_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Text> amountText_;
    Engine::Ref<Engine::Text> priceText_;
    std::string product_ = "slingshot_tickets";
    std::string showReason_;
    Engine::Event<> ticketBought_;
    bool bought_ = false;
    std::vector<Engine::Connection> listening_;
};

}  // namespace SlingshotGame
