#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "collection/contracts/i_hero_cage_service.h"
#include "persistence/configs/config.h"

namespace Thornvale::Bowfolk::HeroCage {

// The cages that can be won by winning levels, in the order they open; remote values may replace
// the list.
class HeroCageConfig final : public Configs::TypedConfig<HeroCageConfig> {
public:
    static constexpr std::string_view kTypeName = "HeroCageConfig";

    std::vector<HeroCageEntry> Cages;

    void Visit(Engine::FieldVisitor& v) override { v.Field("Cages", Cages); }
};

}  // namespace Thornvale::Bowfolk::HeroCage
