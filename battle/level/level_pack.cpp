/*
 * Answers per-level questions about one pack from a config it shares with others. Lookups by level
 * go through GetLevelTemplateBy, so a bad index yields an empty template instead of a read past
 * the end. Until UseConfig supplies a config the pack counts 0 levels.
 */
#include "battle/level/level_pack.h"

#include "engine/log/log.h"

namespace Bowfolk {

const char* LevelFeatureName(LevelFeature feature) {
    switch (feature) {
        case LevelFeature::Army:
            return "Army";
        case LevelFeature::Boss:
            return "Boss";
        case LevelFeature::Default:
            break;
    }
    return "Default";
}

namespace {

// The part must not be empty, or the loop would never end. The search resumes at the cut, so a
// match formed across it is left in place.
void RemoveAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

int LevelPack::LevelsCount() const {
    return config_ ? static_cast<int>(config_->LevelTemplates.size()) : 0;
}

const LevelPack::LevelTemplate& LevelPack::GetLevelTemplateBy(int level) const {
    if (level < 0 || level >= LevelsCount()) {
        Engine::Log::Error("[LevelPack] Level {} is outside the {} levels of the pack of '{}'", level,
                           LevelsCount(), LevelsConfig);
        return none_;
    }
    return config_->LevelTemplates[static_cast<size_t>(level)];
}

std::string LevelPack::GetLevelName(int level) const {
    std::string name = GetLevelTemplateBy(level).LevelName();
    RemoveAll(name, "(clone)");
    RemoveAll(name, "_enemy");
    return name;
}

// The first type with a matching name wins; an unknown name or no type list gives Default.
LevelFeature LevelPack::GetLevelFeature(int level) const {
    const std::string& type = GetLevelTemplateBy(level).Type();
    if (types_)
        for (const LevelType& known : *types_)
            if (known.name == type) return known.Feature();
    return LevelFeature::Default;
}

std::string LevelPack::GetLevelType(int level) const {
    return LevelFeatureName(GetLevelFeature(level));
}

float LevelPack::GetLevelDifficulty(int level) const {
    return GetLevelTemplateBy(level).LevelDifficulty();
}

// Empty defaults are refused so they cannot wipe the live templates. The copy is written into the
// shared config, so its other holders see it too.
bool LevelPack::RestoreDefaultTemplates() {
    if (!config_ || defaults_.empty()) return false;
    config_->LevelTemplates = defaults_;
    return true;
}

void LevelPack::UseConfig(std::shared_ptr<Levels::Configs::LevelsConfig> config,
                          std::vector<LevelTemplate> defaults) {
    config_ = std::move(config);
    defaults_ = std::move(defaults);
}

}  // namespace Bowfolk
