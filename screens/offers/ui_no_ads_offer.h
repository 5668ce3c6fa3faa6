#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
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

class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;

// The no-ads offer: no-ads alone and the larger no-ads pack side by side. Either purchase closes
// it; a failed one leaves it open.
class UINoAdsOffer final : public Thornvale::UI::UIPopupScreen, public ISourcedPopup {
    BOWFOLK_COMPONENT(UINoAdsOffer)

public:
    static constexpr std::string_view kAddressableKey = "Popup_NoAds";

    // Where the popup was opened from: "menu", "shop", the slingshot menu, else a proposal's "popup".
    void Setup(std::string source) { source_ = std::move(source); }
    void SetSource(std::string source) override { Setup(std::move(source)); }
    const std::string& source() const { return source_; }

    // The first offer's button: no-ads alone.
    void NoAddClicked();
    // The second offer's button: the no-ads pack.
    void ChestClicked();
    void OnCloseClicked();

    BowfolkItem* noAdsProduct() const { return noAds_.get(); }
    BowfolkItem* noAdsFullPackProduct() const { return fullPack_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    void OnDisable() override;

private:
    std::shared_ptr<BowfolkItem> Item(const std::string& id) const;
    void Buy(const std::shared_ptr<BowfolkItem>& item,
             const std::shared_ptr<const OfferAnalyticsContext>& context);
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<IOfferAnalytics> analytics_;

    std::string noAdsProductId_ = "no_ads";
    std::string noAdsFullPackProductId_ = "no_ads_full_pack";
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Transform> header_, textOr_, offer1_, offer2_, btnOffer2VFX_;
    Engine::Ref<Engine::Button> btnOffer1_, btnOffer2_, closeButton_;
    Engine::Ref<Engine::Text> noAdsCost_, noAdsFullPackCost_;
    Engine::Ref<Engine::CanvasGroup> btnCloseCanvasGroup_;
    float closeButtonShowDelay_ = 0.5f;

    std::string source_ = "popup";
    Engine::Color backgroundColor_;
    std::shared_ptr<BowfolkItem> noAds_, fullPack_;
    std::shared_ptr<const OfferAnalyticsContext> noAdsContext_, fullPackContext_;
    std::vector<Engine::Connection> listening_;
};

}  // namespace Bowfolk

namespace UI::ScreensElements {

// A small no-ads buy block inside another screen (the win screen's "win_screen"); hidden for good
// once no-ads is owned.
class UINoAdsOffer final : public Engine::Component {
public:
    // Its own name, apart from the popup's.
    static constexpr std::string_view kTypeName = "UI.ScreensElements.UINoAdsOffer";
    const char* TypeName() const override { return "UI.ScreensElements.UINoAdsOffer"; }

    // Shows the widget unless no-ads is owned; true when shown.
    bool TryShow(const std::string& placement);
    void BuyItem();

    const std::string& placement() const { return placement_; }
    ::Bowfolk::BowfolkItem* item() const { return item_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> itemsStorage_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    std::string noAdsItems_ = "no_ads";
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> priceText_;

    std::string placement_;
    std::shared_ptr<::Bowfolk::BowfolkItem> item_;
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace UI::ScreensElements
