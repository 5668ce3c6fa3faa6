#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/saveable.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotGame {

// One levelled upgrade's stored level; 0 = never bought.
struct SlingshotUpgradeData {
    SlingshotUpgradeType Type = SlingshotUpgradeType::LaunchForce;
    int32_t Level = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("Level", Level);
    }
};

// The upgrades' record of the save document; a fresh save has no rows.
class SlingshotUpgradesSave final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotUpgrades";
    std::vector<SlingshotUpgradeData> Upgrades;
    void Visit(Engine::FieldVisitor& v) { v.Field("Upgrades", Upgrades); }
};

}  // namespace SlingshotGame
