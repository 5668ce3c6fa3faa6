#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/log/log.h"

namespace Thornvale::Configs {

// Range checks for tuning values that remote config or a deployment may replace: a value out of
// range logs one line naming the config and the field and takes the field's default, so a bad
// remote value cannot break the battle.
class ConfigRangeCheck {
public:
    // `prefix` goes before each field's name (an entry of a list: "LevelTemplates[3].").
    explicit ConfigRangeCheck(std::string_view config, std::string_view prefix = {})
        : config_(config), prefix_(prefix) {}

    // A finite float, at least `minimum` (or above it when `strictlyAbove`).
    void Float(std::string_view field, float& value, float fallback, float minimum = -INFINITY,
               bool strictlyAbove = false) const {
        const bool ok = std::isfinite(value) && (strictlyAbove ? value > minimum : value >= minimum);
        if (!ok) Report(field, value, fallback);
        if (!ok) value = fallback;
    }
    // An int of at least 0.
    void NonNegative(std::string_view field, int32_t& value, int32_t fallback) const {
        if (value >= 0) return;
        Report(field, value, fallback);
        value = fallback;
    }

private:
    template <typename T>
    void Report(std::string_view field, T value, T fallback) const {
        Engine::Log::Warning("[Configs] {}.{}{} = {} is out of range; using {}", config_, prefix_, field,
                             value, fallback);
    }

    std::string_view config_;
    std::string_view prefix_;
};

}  // namespace Thornvale::Configs
