#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// A marker asset naming one kind of reward ("RewardType/UIRewardTypeId", file UIRewardTypeId):
// reward types point at it so screens can tell their kinds apart. It carries no fields; two
// markers are the same kind when they are the same asset, so it is known by its asset name.
struct UIRewardTypeId {
    static constexpr std::string_view kAssetMenu = "RewardType/UIRewardTypeId";
    static constexpr std::string_view kDefaultFileName = "UIRewardTypeId";

    std::string assetName;

    void Visit(Engine::FieldVisitor&) {}
    bool operator==(const UIRewardTypeId&) const = default;
};

}  // namespace Bowfolk
