#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Thornvale::Shop {
class IShop;
}

namespace Bowfolk {

class BowfolkItem;

// One shop item on the shop screen: its icon, name, count and price, and a buy button that buys
// it through the shop.
class ShopItemView final : public Engine::Component {
    BOWFOLK_COMPONENT(ShopItemView)

public:
    void Initialize(std::shared_ptr<BowfolkItem> item);
    BowfolkItem* item() const { return item_.get(); }
    // Name, count and price as the item stands now.
    void Refresh();
    // Buys the item with the source "shop".
    void Buy();
    // Raised after each completed purchase of the item.
    Engine::Event<>& OnItemBought() { return itemBought_; }

    const std::string& priceText() const;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<BowfolkItem> item_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Event<> itemBought_;
    std::vector<Engine::Connection> connections_;
};

}  // namespace Bowfolk
