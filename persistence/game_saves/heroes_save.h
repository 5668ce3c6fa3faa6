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

// Every god's live record, by god name. Gods get a record only when a service creates one.
class GodsSave final : public Thornvale::Saves::SaveableComponent<GodsSaveData> {
public:
    void Inject(Engine::Injector& injector);

    bool GodsTutorialShowed() const { return godsTutorialShowed_; }
    void SetGodsTutorialShowed(bool value);
    int32_t SelectedGodIndex() const { return selectedGodIndex_; }
    void SetSelectedGodIndex(int32_t value);
    const std::map<std::string, std::shared_ptr<GodInfo>>& Gods() const { return gods_; }

    // The record under `key`, or null with an error line.
    std::shared_ptr<GodInfo> Of(const std::string& key) const;
    // A fresh record (level 0) under `key` (replacing any), with the scheduler; asks for a save.
    std::shared_ptr<GodInfo> Create(const std::string& key);
    // Adds a record read from the old key-value progress; a name already taken keeps its first
    // record and is logged.
    bool AddMigratedGod(const std::string& key, const GodInfo& info);

    std::shared_ptr<GodsSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<GodsSaveData> save, Engine::DateTime lastSaveTime) override;

    void SetGodsCollection(std::shared_ptr<IGodAssets> collection) { godsCollection_ = std::move(collection); }
    const std::shared_ptr<IGodAssets>& godsCollection() const { return godsCollection_; }

protected:
    std::shared_ptr<GodsSaveData> PrepareInitialSave() override;

private:
    std::shared_ptr<IGodAssets> godsCollection_;
    bool godsTutorialShowed_ = false;
    int32_t selectedGodIndex_ = -1;
    std::map<std::string, std::shared_ptr<GodInfo>> gods_;
};

}  // namespace Thornvale::Bowfolk::Save
