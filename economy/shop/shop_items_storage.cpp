/*
 * Holds the catalogue as a map from id to item and drives the items' lifecycle. Init registers the
 * usable assets first and initialises them in a second pass, and only then do Tick and Dispose
 * reach the items. Lookups by id or currency read the same map.
 */
#include "economy/shop/shop_items_storage.h"

#include <exception>

#include "engine/log/log.h"

namespace Thornvale::Shop {

void ShopItemsStorage::Init(const std::vector<std::shared_ptr<ShopItem>>& items) {
    // Lowered until the end, so a Tick or Dispose arriving during a refill does nothing.
    initialized_ = false;
    items_.clear();
    for (const auto& item : items) {
        if (!item) continue;
        if (item->Id().empty()) {
            Engine::Log::Error("[ShopItemsStorage] The item asset '{}' has no id and is left out",
                               item->assetName);
            continue;
        }
        auto [at, added] = items_.emplace(item->Id(), item);
        if (!added)
            Engine::Log::Error(
                "[ShopItemsStorage] The item asset '{}' repeats the id '{}' of '{}' and is left out",
                item->assetName, item->Id(), at->second->assetName);
    }
    // An item whose stored state cannot be read is left out alone; the others still sell.
    for (auto it = items_.begin(); it != items_.end();) {
        // Duplicates are already gone by this pass, so a rejected asset never reads or writes the
        // preferences under an id that another item owns.
        try {
            it->second->Initialize();
            ++it;
        } catch (const std::exception& error) {
            Engine::Log::Error("[ShopItemsStorage] The item '{}' did not initialise ({}) and is left out",
                               it->first, error.what());
            // erase returns the next position, so the iterator advances by hand only on success;
            // the message comes first because it uses the entry's key.
            it = items_.erase(it);
        }
    }
    initialized_ = true;
}

std::shared_ptr<ShopItem> ShopItemsStorage::ItemFor(const std::string& id) const {
    auto at = items_.find(id);
    return at == items_.end() ? nullptr : at->second;
}

// Results come in id order, which is the map's order, not the order given to Init.
std::vector<std::shared_ptr<ShopItem>> ShopItemsStorage::ItemsFor(const Currency& currency) const {
    std::vector<std::shared_ptr<ShopItem>> out;
    for (const auto& [id, item] : items_)
        if (item->AvailableFor(currency)) out.push_back(item);
    return out;
}

void ShopItemsStorage::Tick() {
    if (!initialized_) return;
    for (auto& [id, item] : items_) item->Tick();
}

void ShopItemsStorage::Dispose() {
    if (!initialized_) return;
    for (auto& [id, item] : items_) item->Dispose();
}

}  // namespace Thornvale::Shop
