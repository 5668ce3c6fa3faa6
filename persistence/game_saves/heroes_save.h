#pragma once
#include <map>
#include <memory>
#include <string>

#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/saves/saveable_component.h"

namespace Thornvale::Bowfolk::Save {

// Every hero's live record, by save key. After each load the records follow the heroes' settings:
// records of heroes the settings no longer hold are dropped, missing ones are created.
class HeroesSave final : public Thornvale::Saves::SaveableComponent<HeroesSaveData> {
public:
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
    // Adds a record read from the old key-value progress; a key already taken keeps its first
    // record and is logged.
    bool AddMigratedHero(const std::string& key, const HeroInfo& info);

    std::shared_ptr<HeroesSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<HeroesSaveData> save, Engine::DateTime lastSaveTime) override;
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override;

    void SetHeroesSettings(std::shared_ptr<IHeroArchetypes> settings) { heroesSettings_ = std::move(settings); }

private:
    std::shared_ptr<IHeroArchetypes> heroesSettings_;
    bool trollTimerOn_ = false;
    Engine::DateTime lastBuyTrollTime_;
    int32_t heroBuyingSource_ = 0;
    std::map<std::string, std::shared_ptr<HeroInfo>> heroes_;
};

}  // namespace Thornvale::Bowfolk::Save
