#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_sourced_popup.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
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
namespace Thornvale::Bowfolk::Save {
class AdsSave;
}

namespace Bowfolk {

class IOfferAnalytics;
class OfferAnalyticsContext;
class StarterPackBaseItem;
class StarterPackRewardsDisplay;

// A starter pack's offer: the pack kind that fits the no-ads state (with no-ads while the ads are
// on, with a chest once no-ads is owned), its rewards and price; it buys the pack through the shop
// and closes once the pack is bought.
class UIStarterPackOffer : public Thornvale::UI::UIPopupScreen, public ISourcedPopup {
public:
    // Where the popup was opened from: "menu", "shop", or a proposal's "popup".
    void Setup(std::string source) { source_ = std::move(source); }
    void SetSource(std::string source) override { Setup(std::move(source)); }
    const std::string& source() const { return source_; }
    // The chest kind once no-ads is owned, else the no-ads kind.
    StarterPackBaseItem* ActiveItem() const;
    // The kind fixed for this showing.
    StarterPackBaseItem* shownItem() const { return activeItem_.get(); }
    void Buy();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    void OnDisable() override;

private:
    std::shared_ptr<StarterPackBaseItem> Item(const std::string& id) const;
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<IOfferAnalytics> analytics_;

    std::string noAdsItem_;
    std::string chestItem_;
    Engine::Ref<StarterPackRewardsDisplay> rewardsDisplay_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Transform> content_;
    Engine::Ref<Engine::CanvasGroup> btnCloseCanvasGroup_;
    float closeButtonShowDelay_ = 2.0f;

    std::string source_ = "popup";
    std::shared_ptr<StarterPackBaseItem> activeItem_;
    std::shared_ptr<const OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> listening_;
};

// The regular pack's offer.
class UIStarterPackRegularOffer final : public UIStarterPackOffer {
    BOWFOLK_COMPONENT(UIStarterPackRegularOffer)

public:
    static constexpr std::string_view kAddressableKey = "Popup_StarterPack_Regular";
};

// The premium pack's offer.
class UIStarterPackPremiumOffer final : public UIStarterPackOffer {
    BOWFOLK_COMPONENT(UIStarterPackPremiumOffer)

public:
    static constexpr std::string_view kAddressableKey = "Popup_StarterPack_Premium";
};

}  // namespace Bowfolk
