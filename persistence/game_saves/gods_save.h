#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "persistence/contracts/igod_levels.h"
#include "persistence/game_saves/hero_roster.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/game_saves/legacy_saveable_component.h"

namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}

namespace Thornvale::Bowfolk::Save {

// Every god's live record, by god name. Gods get a record only when a service creates one, or,
// on the first start after an update from the old key-value progress, from their old level keys.
class GodsSave final : public LegacySaveableComponent<GodsSaveData>, public IGodLevels {
public:
    // The god list is a bound IGodAssets if there is one, else the gods' settings instance.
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

    // The record's level; empty without a record (quietly: the prices ask for gods never met).
    std::optional<int32_t> LevelOf(const std::string& godName) const override;

    std::shared_ptr<GodsSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<GodsSaveData> save, Engine::DateTime lastSaveTime) override;

    // Outside a container.
    void SetGodsCollection(std::shared_ptr<IGodAssets> collection) {
        godsCollection_ = std::move(collection);
    }

protected:
    std::shared_ptr<GodsSaveData> PrepareInitialSave() override;

private:
    // The god list now, or null when there is none (yet).
    const IGodAssets* GodsCollection() const;

    std::shared_ptr<IGodAssets> godsCollection_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<GodAssetsCollection>> settingsInstance_;
    bool godsTutorialShowed_ = false;
    int32_t selectedGodIndex_ = -1;
    std::map<std::string, std::shared_ptr<GodInfo>> gods_;
};

}  // namespace Thornvale::Bowfolk::Save
