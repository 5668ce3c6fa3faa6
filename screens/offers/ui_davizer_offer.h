#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "screens/contracts/i_in_screen_offer.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class ProposalsSave;
}
namespace Bowfolk {
class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;
}  // namespace Bowfolk

namespace UI::ScreensElements {

// The in-screen offer of the next Davizer pack in a fixed sequence, shown only while the player
// holds no Davizer. Each purchase moves the sequence (DavizerOfferIndex) on; past its end the
// last pack repeats.
class UIDavizerOffer final : public Engine::Component, public ::Bowfolk::IInScreenOffer {
    BOWFOLK_COMPONENT(UIDavizerOffer)

public:
    // True when the offer is shown.
    bool TryShow(const std::string& placement) override;
    void Hide() override;
    void BuyItem();
    Engine::Event<>& OnItemBought() { return onItemBought_; }

    ::Bowfolk::BowfolkItem* currentItem() const { return item_.get(); }
    const std::string& placement() const { return placement_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    void ItemBought();

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> itemsStorage_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    std::vector<std::string> items_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Image> davizerIcon_;
    Engine::Ref<Engine::Button> buyButton_;

    std::string placement_;
    std::shared_ptr<::Bowfolk::BowfolkItem> item_;
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> subscriptions_;
    Engine::Event<> onItemBought_;
};

}  // namespace UI::ScreensElements
