#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "persistence/contracts/hero_archetype.h"
#include "screens/offers/hero_popup_pop_in.h"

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
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class BowfolkItem;
class DailyTimer;
class IOfferAnalytics;
class OfferAnalyticsContext;

// The hero sale popup a hero offer button opens ("Popup_Hero_Sell"): the hero's picture, name and
// two descriptions, the sale price against the full price, and the countdown to the offer's end.
class UIHeroOfferPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIHeroOfferPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Hero_Sell";

    void Setup(const Settings::HeroArchetype& hero, Engine::DateTime targetTime,
               std::function<void()> callback);
    // The buy button's handler: the sale item.
    void Buy();
    // The full-price control's handler (the name is spelled so on the template).
    void BuyFullPrise();
    void OnCloseClicked();
    // Seconds to the offer's end, up to the next whole second; never below 0.
    int32_t GetRemainingSeconds() const;
    void OnHeroPurchased();

    BowfolkItem* defaultItem() const { return defaultItem_.get(); }
    BowfolkItem* saleItem() const { return saleItem_.get(); }
    const std::shared_ptr<const OfferAnalyticsContext>& saleContext() const { return saleContext_; }
    const std::shared_ptr<const OfferAnalyticsContext>& defaultContext() const { return defaultContext_; }
    // The analytics issuance id of an offer ending at `targetTime`: its packed 64-bit value
    // (ticks in the low 62 bits, the kind in the top 2) in decimal.
    static std::string IssuanceId(Engine::DateTime targetTime);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    Thornvale::UI::UIController* Controller() const;
    std::shared_ptr<BowfolkItem> ItemFor(const std::string& id) const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    std::shared_ptr<IOfferAnalytics> analytics_;

    Engine::Ref<Engine::Text> heroName_, firstDescription_, seconrDescription_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Image> heroImage_;
    Engine::Ref<DailyTimer> dailyTimer_;
    HeroPopInRefs popIn_;
    Engine::Ref<Engine::Transform> line_, timer_;
    Engine::Ref<Engine::Button> btnBuyOld_, btnBuySale_;
    Engine::Ref<Engine::Text> oldPrice_, oldPrice2_, newPrice_;
    Engine::Color oldPriceColor_ = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    Engine::Ref<Engine::CanvasGroup> btnClose_;
    float closeButtonShowDelay_ = 0.5f;

    std::shared_ptr<BowfolkItem> defaultItem_;
    std::shared_ptr<BowfolkItem> saleItem_;
    Engine::DateTime targetTime_;
    Engine::Color backgroundColor_;
    std::string source_ = "menu";
    std::shared_ptr<const OfferAnalyticsContext> saleContext_;
    std::shared_ptr<const OfferAnalyticsContext> defaultContext_;
    std::function<void()> boughtSucceededCallback_;
    std::vector<Engine::Connection> clicks_;
    std::vector<Engine::Connection> bought_;
};

}  // namespace Bowfolk
