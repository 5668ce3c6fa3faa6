#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/level/i_level_collection.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/levels_config.h"

namespace Bowfolk {

// What kind of battle a level is.
enum class LevelFeature : int32_t { Default = 0, Army = 1, Boss = 2 };
inline constexpr Engine::EnumEntry kLevelFeatureNames[] = {{"Default", 0}, {"Army", 1}, {"Boss", 2}};
constexpr Engine::EnumNames FieldEnumNames(LevelFeature) {
    return {"LevelFeature", kLevelFeatureNames};
}
const char* LevelFeatureName(LevelFeature feature);

// A named level type that level templates refer to by name.
struct LevelType {
    std::string name;
    LevelFeature feature = LevelFeature::Default;

    LevelFeature Feature() const { return feature; }
    void Visit(Engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("feature", feature);
    }
};

// Content ids of castles in order: the player's castle at 0, or an enemy castle per level.
struct CastleCollection {
    std::vector<std::string> castlePrefabs;

    const std::vector<std::string>& CastlePrefabs() const { return castlePrefabs; }
    int CastlesCount() const { return static_cast<int>(castlePrefabs.size()); }
    void Visit(Engine::FieldVisitor& v) { v.Field("castlePrefabs", castlePrefabs); }
};

// One land: its level templates (from the pack's levels config, template i for level i), its
// theme and the castles of both sides.
class LevelPack final : public ILevelPack {
public:
    using LevelTemplate = Levels::Configs::LevelTemplate;

    // The name of the pack's levels config class ("LevelsConfig1").
    std::string LevelsConfig;
    std::string areaImage;
    std::string helmetImage;
    std::string theme;
    CastleCollection playerCastleCollection;
    CastleCollection enemyCastleCollection;

    int LevelsCount() const override;
    // Out-of-range levels are the caller's mistake: an error line and an empty template.
    const LevelTemplate& GetLevelTemplateBy(int level) const;
    std::string GetLevelName(int level) const override;
    std::string GetLevelType(int level) const override;
    LevelFeature GetLevelFeature(int level) const;
    float GetLevelDifficulty(int level) const override;
    bool RestoreDefaultTemplates() override;

    // The live config (remote values land in it) and the asset's own templates.
    void UseConfig(std::shared_ptr<Levels::Configs::LevelsConfig> config,
                   std::vector<LevelTemplate> defaults);
    void UseLevelTypes(const std::vector<LevelType>* types) { types_ = types; }
    const Levels::Configs::LevelsConfig* config() const { return config_.get(); }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("LevelsConfig", LevelsConfig);
        v.Field("areaImage", areaImage);
        v.Field("helmetImage", helmetImage);
        v.Field("theme", theme);
        v.Field("playerCastleCollection", playerCastleCollection);
        v.Field("enemyCastleCollection", enemyCastleCollection);
    }

private:
    std::shared_ptr<Levels::Configs::LevelsConfig> config_;
    std::vector<LevelTemplate> defaults_;
    const std::vector<LevelType>* types_ = nullptr;
    LevelTemplate none_;  // what an out-of-range level reads as
};

}  // namespace Bowfolk
