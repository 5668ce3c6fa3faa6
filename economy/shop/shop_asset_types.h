#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shop/currency.h"
#include "economy/shop/shop_item.h"
#include "engine/serialization/json.h"

namespace Thornvale::Shop {

// One catalogue asset as a searcher found it: its name and what it reads as. An asset of a
// class the registry does not know has neither an item nor a currency.
struct ShopAsset {
    std::string name;
    std::string typeName;
    std::shared_ptr<ShopItem> item;
    std::shared_ptr<Currency> currency;
};

// The classes of the shop's catalogue assets by name: items and price currencies share the
// shop's folders, and each asset names its class in "$type" (else its file name does). The
// game's catalogue registers its item and currency classes here.
class ShopAssetTypeRegistry {
public:
    template <typename T>
    ShopAssetTypeRegistry& RegisterItem(std::string typeName) {
        items_.push_back({std::move(typeName), [] { return std::make_shared<T>(); }});
        return *this;
    }
    template <typename T>
    ShopAssetTypeRegistry& RegisterCurrency(std::string typeName) {
        currencies_.push_back({std::move(typeName), [] { return std::make_shared<T>(); }});
        return *this;
    }
    void AddAll(const ShopAssetTypeRegistry& other);

    // Reads a document into a new instance of its class; `file` names it in warnings.
    ShopAsset Read(const Engine::Json& document, std::string_view assetName, std::string_view file) const;

private:
    template <typename T>
    struct Entry {
        std::string typeName;
        std::function<std::shared_ptr<T>()> create;
    };
    std::vector<Entry<ShopItem>> items_;
    std::vector<Entry<Currency>> currencies_;
};

}  // namespace Thornvale::Shop
