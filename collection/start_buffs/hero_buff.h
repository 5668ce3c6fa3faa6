#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "collection/start_buffs/start_buff.h"

namespace Bowfolk {
class PlayerHeroesService;
}
namespace Bowfolk::Settings {
class HeroesSettings;
struct HeroArchetype;
}  // namespace Bowfolk::Settings
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Bowfolk::StartBuffs {

// Lends the player one hero for a single battle. When two heroes already stand, the second of
// them steps aside for that battle.
class HeroBuff final : public StartBuff {
    BOWFOLK_COMPONENT(HeroBuff)

public:
    static constexpr const char* kAdPlacement = "start_buff_hero";

    HeroBuff() { adPlacement_ = kAdPlacement; }

    // The hero's save key; empty when the tile names no known hero.
    std::string HeroName() const override;
    void Apply() override;

    // The tile's hero, looked up by its save name in the heroes' settings; null when unknown.
    const Settings::HeroArchetype* Archetype() const;
    const std::string& HeroArchetypeName() const { return heroArchetype_; }
    void SetHeroArchetypeName(std::string saveName) { heroArchetype_ = std::move(saveName); }

    // Outside a container.
    void UseHeroes(std::shared_ptr<PlayerHeroesService> heroes,
                   std::shared_ptr<const Settings::HeroesSettings> settings);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    int32_t FreeUses() const override;
    void SetFreeUses(int32_t count) override;
    void Start() override;

private:
    const Settings::HeroesSettings* HeroesSettings() const;

    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<const Settings::HeroesSettings> settings_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> settingsInstance_;
    // The hero's save name as the settings write it.
    std::string heroArchetype_;
};

}  // namespace Bowfolk::StartBuffs
