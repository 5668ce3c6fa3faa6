#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class TimeSpan;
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
namespace Bowfolk {
class IOfferAnalytics;
class SlingshotTicketsItem;
}  // namespace Bowfolk

namespace SlingshotGame {

class SlingshotTicketOfferAnalytics;

// "{0:00}:{1:00}:{2:00}" from an hour on, else "{0:00}:{1:00}", of the seconds raised to the next
// whole second: a pack is never pressable while its timer still shows time.
std::string FormatOfferTime(double seconds);

// One ticket pack in an offer popup, priced in whatever currency its current pricing names: its
// amount, price, refill timer and buy button, and its own offer reports.
class SlingshotTicketsShopItemView final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotTicketsShopItemView)

public:
    static constexpr const char* _itemSource = "offer";

    SlingshotTicketsShopItemView();
    ~SlingshotTicketsShopItemView() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void ShowOffer(const std::string& placement, const std::string& reason);
    void EndOffer();
    bool UsesGems() const;
    void UpdateView();
    void UpdateTimer();
    void Buy();
    Engine::Event<>& ItemBoughtSucceeded() { return itemBoughtSucceeded_; }

    Bowfolk::SlingshotTicketsItem* item() const { return item_.get(); }
    const std::string& shopItemId() const { return shopItem_; }
    SlingshotTicketOfferAnalytics* analytics() const { return analytics_.get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResolveItem();
    void OnItemBoughtSucceeded();
    Thornvale::UI::UIController* controller() const;
    void SetBuyInteractable(bool interactable);
    void SetPriceText(const std::string& text);
    std::string TrustedFreePriceText() const;

    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet_;
    std::shared_ptr<Bowfolk::IOfferAnalytics> OfferAnalyticsTracker_;
    std::shared_ptr<Thornvale::Shop::IShop> Shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> Items_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;

    std::string shopItem_;
    Engine::Ref<Engine::Text> amountLabel_;
    Engine::Ref<Engine::Text> priceLabel_;
    Engine::Ref<Engine::GameObject> timerFrame_;
    Engine::Ref<Engine::Text> timerLabel_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::GameObject> gemPriceIcon_;
    Engine::Ref<Engine::GameObject> adPriceIcon_;

    std::shared_ptr<Bowfolk::SlingshotTicketsItem> item_;
    bool resolved_ = false;
    bool started_ = false;
    std::unique_ptr<SlingshotTicketOfferAnalytics> analytics_;
    std::vector<Engine::Connection> connections_;
    Engine::Event<> itemBoughtSucceeded_;
};

}  // namespace SlingshotGame
