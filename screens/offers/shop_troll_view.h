#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::UI {
class TimerUI;
}

namespace Bowfolk {

class BowfolkItem;
class GameTimer;
class GameTimersManager;

// The troll sale inside the shop: while the sale clock runs, a button with its countdown that
// buys the troll at the sale price beside the struck full price; once the clock has run out,
// the full price alone. Either purchase hides the entry for good.
class ShopTrollView final : public Engine::Component {
    BOWFOLK_COMPONENT(ShopTrollView)

public:
    // The shop screen calls it when it shows.
    void Initialize();
    void BuySalePrice();
    void BuyFullPrice();

    bool saleRunning() const { return saleRunning_; }
    BowfolkItem* fullPriceItem() const { return fullItem_.get(); }
    BowfolkItem* salePriceItem() const { return saleItem_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    void TimeOver();
    void SetPriceColors();
    Engine::Color ColorFor(BowfolkItem& item) const;
    void Buy(BowfolkItem& item);
    std::shared_ptr<BowfolkItem> Resolve(const std::string& id) const;

    // Not owned: the scene's service must not outlive its routine host through a screen.
    std::weak_ptr<GameTimersManager> timers_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<GameTimer> timer_;
    std::shared_ptr<BowfolkItem> fullItem_;
    std::shared_ptr<BowfolkItem> saleItem_;

    std::string fullPrice_;
    std::string salePrice_;
    bool changePriceText_ = false;
    Engine::Color availablePriceColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color notAvailablePriceColor_ = Engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    Engine::Ref<Thornvale::UI::TimerUI> timerUI_;
    Engine::Ref<Engine::Transform> btnBuySale_;
    Engine::Ref<Engine::Transform> btnBuyFullPrice_;
    Engine::Ref<Engine::Text> newPrice_;
    Engine::Ref<Engine::Text> oldPrice_;
    Engine::Ref<Engine::Text> oldPrice2_;

    bool saleRunning_ = false;
    Engine::Connection click_;
    Engine::Connection timeOver_;
    std::vector<Engine::Connection> bought_;
};

}  // namespace Bowfolk
