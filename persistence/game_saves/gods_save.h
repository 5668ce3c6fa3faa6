#pragma once
#include <map>
#include <memory>
#include <string>

#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/saves/saveable_component.h"

namespace Thornvale::Bowfolk::Save {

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
