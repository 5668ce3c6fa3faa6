#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "persistence/contracts/ihero_levels.h"
#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/game_saves/legacy_saveable_component.h"

namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Thornvale::Bowfolk::Save {

// Every hero's live record, by save key. After each load the records follow the heroes' settings:
// records of heroes the settings no longer hold are dropped, missing ones are created. The first
// start after an update from the old key-value progress builds the records from the old per-hero
// keys.
class HeroesSave final : public LegacySaveableComponent<HeroesSaveData>, public IHeroLevels {
public:
    // The hero list is a bound IHeroArchetypes if there is one, else the heroes' settings instance.
    void Inject(Engine::Injector& injector);

    bool TrollTimerOn() const { return trollTimerOn_; }
    void SetTrollTimerOn(bool value);
    Engine::DateTime LastBuyTrollTime() const { return lastBuyTrollTime_; }
    void SetLastBuyTrollTime(Engine::DateTime value);
    int32_t HeroBuyingSource() const { return heroBuyingSource_; }
    void SetHeroBuyingSource(int32_t value);
    const std::map<std::string, std::shared_ptr<HeroInfo>>& Heroes() const { return heroes_; }

    // The record under `key`, or null with an error line.
    std::shared_ptr<HeroInfo> Of(const std::string& key) const;
    // A fresh record under `key` (replacing any), with the scheduler; asks for a save.
    std::shared_ptr<HeroInfo> Create(const std::string& key);

    // The record's level; empty (and the error line of Of) without a record.
    std::optional<int32_t> LevelOf(const std::string& saveKey) const override;
    std::optional<int32_t> LowestBoughtHeroLevel() const override;

    std::shared_ptr<HeroesSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<HeroesSaveData> save, Engine::DateTime lastSaveTime) override;
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override;

    // Outside a container.
    void SetHeroesSettings(std::shared_ptr<IHeroArchetypes> settings) {
        heroesSettings_ = std::move(settings);
    }

protected:
    std::shared_ptr<HeroesSaveData> PrepareInitialSave() override;

private:
    // The hero list now, or null when there is none (yet).
    const IHeroArchetypes* Archetypes() const;

    std::shared_ptr<IHeroArchetypes> heroesSettings_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>
        settingsInstance_;
    bool trollTimerOn_ = false;
    Engine::DateTime lastBuyTrollTime_;
    int32_t heroBuyingSource_ = 0;
    std::map<std::string, std::shared_ptr<HeroInfo>> heroes_;
};

}  // namespace Thornvale::Bowfolk::Save
