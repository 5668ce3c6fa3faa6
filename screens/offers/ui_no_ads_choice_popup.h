#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_no_ads_choice_popup.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop

namespace Bowfolk {

class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;

// Shown once after the fifth level: play on with advertisements (also the back button), or buy
// no-ads at once; the popup closes without waiting for the purchase.
class UINoAdsChoicePopup final : public Thornvale::UI::UIPopupScreen, public INoAdsChoicePopup {
    BOWFOLK_COMPONENT(UINoAdsChoicePopup)

public:
    static constexpr std::string_view kAddressableKey = INoAdsChoicePopup::kAddressableKey;

    // True once the player chose to play on with advertisements.
    bool PlayWithAdsSelected = false;
    bool PlayWithAdsChosen() const override { return PlayWithAdsSelected; }

    void PlayWithAds();
    void RemoveAds();
    bool TryCloseFromBackButton() override;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    void OnStartClose() override;

private:
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<IOfferAnalytics> analytics_;
    Engine::Ref<Engine::Button> playWithAdsButton_;
    Engine::Ref<Engine::Button> removeAdsButton_;
    Engine::Ref<Engine::Text> removeAdsPrice_;
    std::string noAdsProduct_ = "no_ads";
    std::shared_ptr<BowfolkItem> item_;
    std::shared_ptr<const OfferAnalyticsContext> context_;
    std::vector<Engine::Connection> listening_;
};

}  // namespace Bowfolk
