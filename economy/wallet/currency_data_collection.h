#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/contracts/currency_type.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_node_id.h"

namespace Thornvale::Wallet {

// How each currency is shown: its counter node, icon, loot-card picture and display name;
// loaded from "Settings/Wallet/CurrencyDataCollection".
class CurrencyDataCollection {
public:
    static constexpr std::string_view kAssetName = "Settings/Wallet/CurrencyDataCollection";

    // One currency's display data; the currency is written as its Name, sprites by name.
    struct CurrencyData {
        std::string Type;
        UI::UINodeId NodeID = UI::UINodeId::Undefine;
        std::string Logo;
        std::string LootView;
        std::string Name;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("Type", Type);
            v.Field("NodeID", NodeID);
            v.Field("Logo", Logo);
            v.Field("LootView", LootView);
            v.Field("Name", Name);
        }
    };

    const std::vector<CurrencyData>& CurrenciesData() const { return currenciesData; }
    // The first entry of that currency's Name, or null.
    const CurrencyData* DataByType(const ICurrencyType& currencyType) const {
        return DataByName(currencyType.Name());
    }
    const CurrencyData* DataByName(std::string_view name) const {
        for (const CurrencyData& entry : currenciesData)
            if (entry.Type == name) return &entry;
        return nullptr;
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("currenciesData", currenciesData); }

    std::vector<CurrencyData> currenciesData;
};

}  // namespace Thornvale::Wallet
