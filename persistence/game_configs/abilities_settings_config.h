#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"

namespace Abilities {

// How many abilities the player may use in one turn.
class AbilitiesSettingsConfig final : public Thornvale::Configs::TypedConfig<AbilitiesSettingsConfig> {
public:
    static constexpr std::string_view kTypeName = "AbilitiesSettingsConfig";

    int32_t MaxAbilitiesCountInTurn = 3;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MaxAbilitiesCountInTurn", MaxAbilitiesCountInTurn);
    }
};

}  // namespace Abilities
