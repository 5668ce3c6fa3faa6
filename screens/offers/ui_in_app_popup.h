#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_sourced_popup.h"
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
namespace Thornvale::UI {
class TimerUI;
class UIController;
}  // namespace Thornvale::UI

namespace Bowfolk {

class BowfolkItem;
class GameTimer;
class GameTimersManager;
class IOfferAnalytics;
class OfferAnalyticsContext;

// The troll offer popup: the troll at the sale price with its countdown and the struck full
// price while the sale clock runs, at the full price once it has run out. It pops in part by part,
// raises OnBought and closes when either item is bought.
class UIInAppPopup final : public Thornvale::UI::UIPopupScreen, public ISourcedPopup {
    BOWFOLK_COMPONENT(UIInAppPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Hero_Claim";

    // Where the popup was opened from: "menu", "shop", or an offer proposal's "popup".
    void Setup(std::string source);
    void SetSource(std::string source) override { Setup(std::move(source)); }
    // Bound to btnBuySale.
    void Buy();
    // Bound to btnBuyOld (the name is spelled so on the template).
    void BuyFullPrise();
    void OnCloseClicked();
    Engine::Event<>& OnBought() { return onBought_; }

    const std::string& source() const { return source_; }
    bool timeOver() const { return timeOver_; }
    Engine::Button* visibleBuyButton() const { return visibleBuyButton_; }
    const std::shared_ptr<const OfferAnalyticsContext>& offerContext() const { return context_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    // The parts the pop-in sequence moves, the buy button shown now among them.
    HeroPopInParts PopInParts() const;
    void TimeOver();
    void OnTrollPurchased();
    std::shared_ptr<const OfferAnalyticsContext> ReportShowing(BowfolkItem& item, float timeLeft);
    std::string Placement() const;
    std::string Reason() const;
    Thornvale::UI::UIController* Controller() const;

    // Not owned: the scene's service must not outlive its routine host through a screen.
    std::weak_ptr<GameTimersManager> timers_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<IOfferAnalytics> analytics_;

    std::string trollId_;
    std::string trollSaleId_;
    std::shared_ptr<BowfolkItem> troll_;
    std::shared_ptr<BowfolkItem> trollSale_;
    HeroPopInRefs popIn_;
    Engine::Ref<Engine::Button> btnBuyOld_;
    Engine::Ref<Engine::Button> btnBuySale_;
    Engine::Ref<Engine::Text> oldPrice_, oldPrice2_, newPrice_;
    Engine::Ref<Engine::Transform> line_, lable_, timer_;
    Engine::Ref<Engine::CanvasGroup> btnClose_;
    Engine::Color oldPriceColor_ = Engine::Color(0.75f, 0.75f, 0.75f, 1.0f);
    Engine::Ref<Thornvale::UI::TimerUI> timerUI_;
    float closeButtonShowDelay_ = 0.5f;

    std::string source_ = "popup";
    bool timeOver_ = false;
    Engine::Button* visibleBuyButton_ = nullptr;
    std::shared_ptr<GameTimer> gameTimer_;
    Engine::Color backgroundColor_;
    std::shared_ptr<const OfferAnalyticsContext> context_;
    Engine::Event<> onBought_;
    Engine::Connection timeOverListener_;
    std::vector<Engine::Connection> bought_;
    std::vector<Engine::Connection> clicks_;
};

}  // namespace Bowfolk
