#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/configs/config.h"

namespace Thornvale::Bowfolk {

// One level whose completion sends the special level-complete event.
struct SpecialEventLevel {
    int32_t Value = 0;
    void Visit(Engine::FieldVisitor& v) { v.Field("Value", Value); }
};

// The levels whose completion is reported as a special event.
class SpecialCompleteLevelEvents final : public Configs::TypedConfig<SpecialCompleteLevelEvents> {
public:
    static constexpr std::string_view kTypeName = "SpecialCompleteLevelEvents";

    std::vector<SpecialEventLevel> SpecialLevelCompleteLevels;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("SpecialLevelCompleteLevels", SpecialLevelCompleteLevels);
    }
};

}  // namespace Thornvale::Bowfolk
