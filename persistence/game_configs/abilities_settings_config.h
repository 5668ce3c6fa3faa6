#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"
#include "persistence/game_configs/config_range_check.h"

namespace Abilities {

// How many abilities the player may use in one turn.
class AbilitiesSettingsConfig final : public Thornvale::Configs::TypedConfig<AbilitiesSettingsConfig> {
public:
    static constexpr std::string_view kTypeName = "AbilitiesSettingsConfig";

    int32_t MaxAbilitiesCountInTurn = 3;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MaxAbilitiesCountInTurn", MaxAbilitiesCountInTurn);
    }
    // A negative count goes back to its default (one line), then the config is marked applied.
    void MarkApplied() override {
        Thornvale::Configs::ConfigRangeCheck(kTypeName).NonNegative(
            "MaxAbilitiesCountInTurn", MaxAbilitiesCountInTurn,
            AbilitiesSettingsConfig().MaxAbilitiesCountInTurn);
        Config::MarkApplied();
    }
};

}  // namespace Abilities
