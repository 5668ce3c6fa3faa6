/*
 * Keeps a live, shared GodInfo for each god by name and turns the set into a save record and back.
 * PrepareInitialSave builds the first record, Deserialize makes live objects from a record, and
 * Serialize copies them out again. Each live GodInfo holds the save scheduler, so a level changed
 * through a pointer from Of or Create asks for a save without coming back here.
 */
#include "persistence/game_saves/gods_save.h"

#include "engine/log/log.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Save {

// Both sources of gods are fetched with TryGet and may be absent; GodsCollection() checks each
// before use.
void GodsSave::Inject(Engine::Injector& injector) {
    LegacySaveableComponent::Inject(injector);
    godsCollection_ = injector.TryGet<IGodAssets>();
    settingsInstance_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<GodAssetsCollection>>();
}

// Looks the settings up on each call instead of caching them, so a collection loaded later is
// still found. The caller borrows the pointer and has to handle null.
const IGodAssets* GodsSave::GodsCollection() const {
    if (godsCollection_) return godsCollection_.get();
    // The settings load at start-up, after the container made this component.
    if (settingsInstance_)
        if (const auto collection = settingsInstance_->S()) return collection.get();
    return nullptr;
}

void GodsSave::SetGodsTutorialShowed(bool value) {
    godsTutorialShowed_ = value;
    ScheduleSave();
}
void GodsSave::SetSelectedGodIndex(int32_t value) {
    selectedGodIndex_ = value;
    ScheduleSave();
}

// Logs an error for an unknown name and returns null, which callers have to check. LevelOf is the
// quiet way to ask, and its nullopt keeps an unknown god apart from one at level 0.
std::shared_ptr<GodInfo> GodsSave::Of(const std::string& key) const {
    auto it = gods_.find(key);
    if (it != gods_.end()) return it->second;
    Engine::Log::Error("Could not find the god key - " + key +
                       ", please check if the GodAsset list is up to date in the settings.");
    return nullptr;
}

// Replaces any record already under the key with a new one at level 0. A caller still holding the
// old pointer then changes a level that Serialize no longer sees.
std::shared_ptr<GodInfo> GodsSave::Create(const std::string& key) {
    auto record = std::make_shared<GodInfo>();
    record->SetSaveScheduler(saveScheduler());
    gods_[key] = record;
    ScheduleSave();
    return record;
}

std::optional<int32_t> GodsSave::LevelOf(const std::string& godName) const {
    auto it = gods_.find(godName);
    if (it == gods_.end() || !it->second) return std::nullopt;
    return it->second->Level();
}

std::shared_ptr<GodsSaveData> GodsSave::PrepareInitialSave() {
    auto save = std::make_shared<GodsSaveData>();
    // -1 means no god is selected, since 0 is a usable index.
    save->SelectedGodIndex = -1;
    if (!MutationRequired()) return save;
    if (const IGodAssets* collection = GodsCollection()) {
        for (const GodAsset& god : collection->GodAssets()) {
            if (save->Gods.contains(god.Name)) {
                Engine::Log::Error("[GodsSave] Two gods share the name '{}'; the first one is kept",
                                   god.Name);
                continue;
            }
            // The old key is the name plus "Level": a god named "Oak" with "OakLevel" at 4 starts
            // at level 4, and at 0 without that key.
            save->Gods.emplace(god.Name, GodInfo(GetInt(god.Name + "Level", 0)));
        }
    } else {
        Engine::Log::Warning(
            "[GodsSave] No gods' collection; no god records are moved from the old progress");
    }
    // Moved over even when the collection is missing, so only the god levels depend on it.
    save->GodsTutorialShowed = GetBool("GodsTutorialShowed", false);
    save->SelectedGodIndex = GetInt("SelectedGodIndex", -1);
    return save;
}

std::shared_ptr<GodsSaveData> GodsSave::Serialize() {
    auto save = std::make_shared<GodsSaveData>();
    save->GodsTutorialShowed = godsTutorialShowed_;
    save->SelectedGodIndex = selectedGodIndex_;
    // Copies the levels, so a later SetLevel does not alter a record already handed out. The
    // copied scheduler pointer is not written, as GodInfo::Visit names only the level.
    for (const auto& [key, record] : gods_)
        if (record) save->Gods.emplace(key, *record);
    return save;
}

void GodsSave::Deserialize(std::shared_ptr<GodsSaveData> save, Engine::DateTime) {
    if (!save) save = std::make_shared<GodsSaveData>();
    godsTutorialShowed_ = save->GodsTutorialShowed;
    selectedGodIndex_ = save->SelectedGodIndex;
    // Pointers handed out before loading no longer belong to the map afterwards; callers need to
    // ask Of again.
    gods_.clear();
    for (const auto& [key, record] : save->Gods) {
        auto live = std::make_shared<GodInfo>(record);
        // A loaded record carries only a level; without the scheduler, SetLevel would change it
        // but never ask for a save.
        live->SetSaveScheduler(saveScheduler());
        gods_.emplace(key, std::move(live));
    }
}

}  // namespace Thornvale::Bowfolk::Save
