#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/shop/shop_item.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Shop {

// The shop's items by id, filled once at start-up; the container ticks it every frame so the
// limited prices reload.
class ShopItemsStorage final : public Engine::ITickable, public Engine::IDisposable {
public:
    // Keys the items by id and initialises each; an item without id or with an id already
    // taken is an error line naming it and is left out (the first of an id stays).
    void Init(const std::vector<std::shared_ptr<ShopItem>>& items);
    std::shared_ptr<ShopItem> ItemFor(const std::string& id) const;
    std::vector<std::shared_ptr<ShopItem>> ItemsFor(const Currency& currency) const;

    void Tick() override;
    void Dispose() override;

    bool initialized() const { return initialized_; }
    const std::map<std::string, std::shared_ptr<ShopItem>>& ShopItems() const { return items_; }

private:
    std::map<std::string, std::shared_ptr<ShopItem>> items_;
    bool initialized_ = false;
};

}  // namespace Thornvale::Shop
