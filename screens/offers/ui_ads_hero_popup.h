#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/offers/hero_archetype_lookup.h"
#include "screens/offers/hero_popup_pop_in.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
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
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

class BowfolkItem;
class IAdvertiser;
class IOfferAnalytics;
class OfferAnalyticsContext;

// A hero earned by watching rewarded ads (each watch, or one Davizer, counts one view) or, when
// its item is priced in gems, bought for gems. The menu's Merlin and Odysseus buttons open it
// ("Popup_Hero_Merlin", "Popup_Hero_Odysseus"); the proposal flow shows it from the hero's template.
class UIAdsHeroPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIAdsHeroPopup)

public:
    // Bound to btnBuy, and added to btnBuyGems while shown.
    void Buy();
    void OnCloseClicked();
    // The price and progress display, then the buttons.
    void UpdateAdProgress();
    void UpdateBuyButtonState();
    Engine::Button* GetVisibleBuyButton() const;

    const Settings::HeroArchetype* HeroType() const { return heroes_.Find(heroType_); }
    BowfolkItem* item() const { return item_.get(); }
    const std::shared_ptr<const OfferAnalyticsContext>& offerContext() const { return context_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    bool GemsPriced();
    HeroPopInParts PopInParts(Engine::Button* buyButton) const;
    int32_t AdViews() const;
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<IOfferAnalytics> analytics_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    HeroArchetypeLookup heroes_;

    std::string shopItem_;
    std::string heroType_;
    HeroPopInRefs popIn_;
    Engine::Ref<Engine::Transform> adCount_, saleIcon_;
    Engine::Ref<Engine::Text> adCountText_;
    Engine::Ref<Engine::Slider> adCountSlider_;
    Engine::Ref<Engine::Button> btnBuy_;
    Engine::Ref<Engine::Button> btnBuyGems_;
    Engine::Ref<Engine::Text> gemsPriceText_;
    Engine::Color availablePriceColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color notAvailablePriceColor_ = Engine::Color(1.0f, 0.3f, 0.3f, 1.0f);
    Engine::Ref<Engine::CanvasGroup> btnClose_;
    float closeButtonShowDelay_ = 0.5f;

    std::shared_ptr<BowfolkItem> item_;
    Engine::Color backgroundColor_;
    std::shared_ptr<const OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> clicks_;
    // Made at show, removed at close.
    std::vector<Engine::Connection> shown_;
};

}  // namespace Bowfolk
