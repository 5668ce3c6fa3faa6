#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"
#include "persistence/game_configs/ability_type.h"

namespace Thornvale::Bowfolk {

// The player level at which each ability unlocks.
class AbilitiesConfig final : public Configs::TypedConfig<AbilitiesConfig> {
public:
    static constexpr std::string_view kTypeName = "AbilitiesConfig";

    int32_t BombAbilityLevel = 1;
    int32_t DoubleArrowAbilityLevel = 2;
    int32_t ArmyAbilityLevel = 3;
    int32_t PigAbilityLevel = 8;
    int32_t MeteorAbilityLevel = 4;
    // From this player level the next locked ability is shown.
    int32_t LockedAbilityPreviewLevel = 4;

    // The unlock level of an ability; -1 for None and unknown values.
    int32_t GetLevelBy(AbilityType type) const;

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Thornvale::Bowfolk
