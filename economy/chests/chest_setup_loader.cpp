#include "economy/chests/chest_setup_loader.h"

#include <nlohmann/json.hpp>
#include <string>

#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"

namespace Bowfolk::Chests {

namespace {

int32_t IntOr(const Engine::Json& object, const char* key, int32_t fallback) {
    auto at = object.find(key);
    return at != object.end() && at->is_number_integer() ? at->get<int32_t>() : fallback;
}

}  // namespace

std::optional<ChestSetup> LoadChestSetup(const Engine::AssetStore& store, std::string_view name,
                                         const Thornvale::Wallet::CurrencyFactory& currencies) {
    const Engine::JsonAsset asset = store.ReadJson(name);
    if (!asset.document || !asset.document->is_object()) {
        Engine::Log::Error("[ChestSetup] The chest asset {} is missing or not an object", name);
        return std::nullopt;
    }
    const Engine::Json& doc = *asset.document;
    ChestSetup chest;
    chest.name = std::string(name.substr(name.rfind('/') + 1));
    const std::string type = doc.value("chestType", std::string("Regular"));
    chest.chestType = type == "Mega" ? ChestType::Mega : type == "Big" ? ChestType::Big : ChestType::Regular;
    chest.description = doc.value("description", std::string());
    auto loot = doc.find("Loot");
    if (loot == doc.end() || !loot->is_array()) return chest;
    for (const Engine::Json& entry : *loot) {
        if (!entry.is_object()) continue;
        LootSetup setup;
        const std::string currency = entry.value("Currency", std::string());
        try {
            if (!currency.empty()) setup.Currency = &currencies.TypeOf(currency);
        } catch (const std::exception&) {
            Engine::Log::Error(
                "[ChestSetup] The chest '{}' names the unknown currency '{}'; that loot is not credited",
                chest.name, currency);
        }
        if (auto count = entry.find("Count"); count != entry.end() && count->is_object()) {
            setup.CountMin = IntOr(*count, "x", 0);
            setup.CountMax = IntOr(*count, "y", 0);
        }
        setup.RoundValue = IntOr(entry, "RoundValue", 0);
        setup.IsScaledByIsland = entry.value("IsScaledByIsland", true);
        chest.Loot.push_back(setup);
    }
    return chest;
}

}  // namespace Bowfolk::Chests
