#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/contracts/currency_type.h"
#include "engine/serialization/field_visitor.h"
#include "framework/game/signal_enums.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk {

// The name data and log lines give a chest type.
constexpr std::string_view ChestTypeName(ChestType type) {
    const Engine::EnumEntry* entry = FieldEnumNames(type).FindValue(static_cast<int64_t>(type));
    return entry ? entry->name : std::string_view("Unknown");
}

// One loot entry of a chest: a currency (none: shown, never credited) and the roll range,
// lower bound inclusive, upper exclusive.
struct LootSetup {
    const Thornvale::Wallet::ICurrencyType* Currency = nullptr;
    int32_t CountMin = 0;
    int32_t CountMax = 0;
    int32_t RoundValue = 0;
    bool IsScaledByIsland = true;
};

// A chest's loot table, rolled in list order.
struct ChestSetup {
    std::string name;
    ChestType chestType = ChestType::Regular;
    std::string description;
    std::vector<LootSetup> Loot;
};

// One rolled loot: the currency (or none) and its count.
struct Loot {
    const Thornvale::Wallet::ICurrencyType* Currency = nullptr;
    int32_t Count = 0;
};

// A roll of a chest: one loot per entry, in order.
struct LootResult {
    std::vector<Loot> Loots;
};

// Fired once a chest's loot is credited.
struct ChestOpened {
    ChestType Type = ChestType::Regular;
    ChestOpenSource Source = ChestOpenSource::Shop;
};

}  // namespace Bowfolk
