#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/configs/config.h"

namespace Bowfolk {

// The gear upgrade bar: how many gear upgrades fill each bar level.
class GearUpgradeBarConfig final : public Thornvale::Configs::TypedConfig<GearUpgradeBarConfig> {
public:
    static constexpr std::string_view kTypeName = "GearUpgradeBarConfig";

    // One bar level of the gear upgrade bar.
    struct BarLevelEntry {
        int32_t upgradesRequired = 5;
        void Visit(Engine::FieldVisitor& v) { v.Field("upgradesRequired", upgradesRequired); }
    };

    // Missing until an asset or remote value gives one.
    std::optional<std::vector<BarLevelEntry>> levels;
    // Power added per extra bar level once all skins are unlocked.
    int32_t powerIncrement = 5;

    // The entry's requirement with barLevel clamped to the list; 5 with no entries.
    int32_t GetUpgradesRequired(int32_t barLevel) const;
    // True past the last entry, and always without a list.
    bool IsMaxBarLevel(int32_t barLevel) const;

    void Visit(Engine::FieldVisitor& v) override;
    // Raises every entry below one upgrade to one (a warning naming the entry), then marks the
    // config applied: a tier that needs no upgrade would level the bar on every gear upgrade.
    void MarkApplied() override;
    void CheckRanges();
};

}  // namespace Bowfolk
