#include "economy/chests/chest_setup_loader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Bowfolk {

namespace {

// Far above any chest the game ships (four entries at most): every entry is a roll, a credit and a
// card the chest screen builds, so a runaway list would hold the screen for seconds.
constexpr size_t kMaxLootEntries = 256;

constexpr double kIntMax = std::numeric_limits<int32_t>::max();

// The whole number at `key`, in [lowest, int max]; the fallback when the key is missing. A value
// of another kind or out of range adds the field and what it holds to `bad` and gives nothing.
std::optional<int32_t> IntAt(const Engine::Json& object, const char* key, int32_t fallback, double lowest,
                             const std::string& path, std::vector<std::string>& bad) {
    auto at = object.find(key);
    if (at == object.end()) return fallback;
    if (at->is_number()) {
        const double value = at->get<double>();
        if (value >= lowest && value <= kIntMax && value == std::trunc(value))
            return static_cast<int32_t>(value);
    }
    bad.push_back(fmt::format("{}.{} {}, not a whole number from {} to 2147483647", path, key,
                              Engine::DumpJson(*at, -1), lowest));
    return std::nullopt;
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
    if (loot->size() > kMaxLootEntries)
        Engine::Log::Error(
            "[ChestSetup] The chest asset {} lists {} loot entries; only the first {} are used", name,
            loot->size(), kMaxLootEntries);
    const size_t used = std::min(loot->size(), kMaxLootEntries);
    for (size_t index = 0; index < used; ++index) {
        const Engine::Json& entry = (*loot)[index];
        const std::string path = fmt::format("Loot[{}]", index);
        if (!entry.is_object()) {
            Engine::Log::Error(
                "[ChestSetup] The chest asset {} has {}, which is not an object; it is not used", name, path);
            continue;
        }
        // A count below 0 or past the int range would credit nothing; the chest gives its other entries.
        std::vector<std::string> bad;
        std::optional<int32_t> countMin = 0;
        std::optional<int32_t> countMax = 0;
        if (auto count = entry.find("Count"); count != entry.end()) {
            if (count->is_object()) {
                countMin = IntAt(*count, "x", 0, 0, path + ".Count", bad);
                countMax = IntAt(*count, "y", 0, 0, path + ".Count", bad);
            } else {
                bad.push_back(fmt::format("{}.Count {}, not an object", path, Engine::DumpJson(*count, -1)));
            }
        }
        // A negative round cuts like its size, which the smallest int does not have.
        const std::optional<int32_t> round = IntAt(entry, "RoundValue", 0, -kIntMax, path, bad);
        if (!bad.empty()) {
            std::string fields;
            for (const std::string& field : bad) fields += (fields.empty() ? "" : "; ") + field;
            Engine::Log::Error("[ChestSetup] The chest asset {} has {}; that entry is not used", name,
                               fields);
            continue;
        }
        LootSetup setup;
        const std::string currency = entry.value("Currency", std::string());
        try {
            if (!currency.empty()) setup.Currency = &currencies.TypeOf(currency);
        } catch (const std::exception&) {
            Engine::Log::Error(
                "[ChestSetup] The chest '{}' names the unknown currency '{}'; that loot is not credited",
                chest.name, currency);
        }
        setup.CountMin = *countMin;
        setup.CountMax = *countMax;
        setup.RoundValue = *round;
        setup.IsScaledByIsland = entry.value("IsScaledByIsland", true);
        chest.Loot.push_back(setup);
    }
    return chest;
}

}  // namespace Bowfolk
