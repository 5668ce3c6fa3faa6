#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "persistence/configs/config.h"
#include "persistence/game_configs/level_template.h"

namespace Bowfolk::Levels::Configs {

// The level templates of one level pack, entry i for level i of the pack.
class LevelsConfig : public Thornvale::Configs::Config {
public:
    std::vector<LevelTemplate> LevelTemplates;

    void Visit(Engine::FieldVisitor& v) override { v.Field("LevelTemplates", LevelTemplates); }
    // Range-checks every template (LevelTemplate::CheckRanges), then marks the config applied.
    void MarkApplied() override {
        for (size_t i = 0; i < LevelTemplates.size(); ++i)
            LevelTemplates[i].CheckRanges(TypeName(), "LevelTemplates[" + std::to_string(i) + "].");
        Thornvale::Configs::Config::MarkApplied();
    }
};

// Four asset classes of the same shape, one per pack.
template <typename Derived>
class TypedLevelsConfig : public LevelsConfig {
public:
    std::string_view TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Thornvale::Configs::Config> CreateDefault() const override {
        return std::make_unique<Derived>();
    }
};

// First pack's templates.
class LevelsConfig1 final : public TypedLevelsConfig<LevelsConfig1> {
public:
    static constexpr std::string_view kTypeName = "LevelsConfig1";
};
// Second pack's templates.
class LevelsConfig2 final : public TypedLevelsConfig<LevelsConfig2> {
public:
    static constexpr std::string_view kTypeName = "LevelsConfig2";
};
// Third pack's templates.
class LevelsConfig3 final : public TypedLevelsConfig<LevelsConfig3> {
public:
    static constexpr std::string_view kTypeName = "LevelsConfig3";
};
// Fourth pack's templates.
class LevelsConfig4 final : public TypedLevelsConfig<LevelsConfig4> {
public:
    static constexpr std::string_view kTypeName = "LevelsConfig4";
};

}  // namespace Bowfolk::Levels::Configs
