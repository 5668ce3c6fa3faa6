#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/serialization/field_visitor.h"

namespace Ombrel::Social {

// The platform achievements the game moves, one role each.
enum class AchievementRole : int32_t {
    FirstShot,
    FirstWin,
    FirstArrowExplosion,
    FirstArmyUpgrade,
    CastleUpgrades,
    GearUpgrades,
    FirstCastleUpgrade,
    UnitKillsA,
    UnitKillsB,
    NewLand,
    GodStatueUpgrade,
    FirstHero,
    LevelFailures,
    CastleMaxed,
    HeroUpgrade,
    HeroesRecruited,
    ArmyMaxed,
};
inline constexpr size_t kAchievementRoleCount = 17;
inline constexpr std::array<std::string_view, kAchievementRoleCount> kAchievementRoleNames = {
    "FirstShot",        "FirstWin",           "FirstArrowExplosion", "FirstArmyUpgrade", "CastleUpgrades",
    "GearUpgrades",     "FirstCastleUpgrade", "UnitKillsA",          "UnitKillsB",       "NewLand",
    "GodStatueUpgrade", "FirstHero",          "LevelFailures",       "CastleMaxed",      "HeroUpgrade",
    "HeroesRecruited",  "ArmyMaxed"};

// The games-services console's identifier of every achievement role ("Settings/AchievementIds").
// The identifiers belong to a deployment, which ships its own asset; the game's own asset leaves
// them empty, and an empty one is asked for under its role's name, which is what the stand-in
// games service's catalogue lists.
class AchievementIds {
public:
    static constexpr std::string_view kAssetName = "Settings/AchievementIds";

    std::string Of(AchievementRole role) const {
        const size_t at = static_cast<size_t>(role);
        return ids_[at].empty() ? std::string(kAchievementRoleNames[at]) : ids_[at];
    }
    void Set(AchievementRole role, std::string id) { ids_[static_cast<size_t>(role)] = std::move(id); }

    void Visit(Engine::FieldVisitor& v) {
        for (size_t i = 0; i < kAchievementRoleCount; ++i) v.Field(kAchievementRoleNames[i], ids_[i]);
    }

private:
    std::array<std::string, kAchievementRoleCount> ids_;
};

}  // namespace Ombrel::Social
