#include "persistence/game_saves/gods_save.h"

#include "engine/log/log.h"

namespace Thornvale::Bowfolk::Save {

void GodsSave::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    godsCollection_ = injector.TryGet<IGodAssets>();
}

void GodsSave::SetGodsTutorialShowed(bool value) {
    godsTutorialShowed_ = value;
    ScheduleSave();
}
void GodsSave::SetSelectedGodIndex(int32_t value) {
    selectedGodIndex_ = value;
    ScheduleSave();
}

std::shared_ptr<GodInfo> GodsSave::Of(const std::string& key) const {
    auto it = gods_.find(key);
    if (it != gods_.end()) return it->second;
    Engine::Log::Error("Could not find the god key - " + key +
                       ", please check if the GodAsset list is up to date in the settings.");
    return nullptr;
}

std::shared_ptr<GodInfo> GodsSave::Create(const std::string& key) {
    auto record = std::make_shared<GodInfo>();
    record->SetSaveScheduler(saveScheduler());
    gods_[key] = record;
    ScheduleSave();
    return record;
}

bool GodsSave::AddMigratedGod(const std::string& key, const GodInfo& info) {
    if (gods_.contains(key)) {
        Engine::Log::Error("[GodsSave] Two gods share the name '{}'; the first one is kept", key);
        return false;
    }
    gods_[key] = std::make_shared<GodInfo>(info);
    return true;
}

std::shared_ptr<GodsSaveData> GodsSave::PrepareInitialSave() {
    auto fresh = std::make_shared<GodsSaveData>();
    fresh->SelectedGodIndex = -1;
    return fresh;
}

std::shared_ptr<GodsSaveData> GodsSave::Serialize() {
    auto save = std::make_shared<GodsSaveData>();
    save->GodsTutorialShowed = godsTutorialShowed_;
    save->SelectedGodIndex = selectedGodIndex_;
    for (const auto& [key, record] : gods_)
        if (record) save->Gods.emplace(key, *record);
    return save;
}

void GodsSave::Deserialize(std::shared_ptr<GodsSaveData> save, Engine::DateTime) {
    if (!save) save = std::make_shared<GodsSaveData>();
    godsTutorialShowed_ = save->GodsTutorialShowed;
    selectedGodIndex_ = save->SelectedGodIndex;
    gods_.clear();
    for (const auto& [key, record] : save->Gods) {
        auto live = std::make_shared<GodInfo>(record);
        live->SetSaveScheduler(saveScheduler());
        gods_.emplace(key, std::move(live));
    }
}

}  // namespace Thornvale::Bowfolk::Save
