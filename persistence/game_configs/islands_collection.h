#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Islands {

// The island names, loaded by name as "Settings/IslandsCollection".
class IslandsCollection {
public:
    static constexpr std::string_view kAssetName = "Settings/IslandsCollection";

    const std::vector<std::string>& Islands() const { return islands_; }
    void SetIslands(std::vector<std::string> islands) { islands_ = std::move(islands); }

    // The name at index, wrapping in both directions; empty (with an error line) when the list
    // is empty.
    std::string GetIslandName(int32_t index) const;

    void Visit(Engine::FieldVisitor& v) { v.Field("Islands", islands_); }

private:
    std::vector<std::string> islands_;
};

}  // namespace Bowfolk::Islands
