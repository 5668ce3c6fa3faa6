#include "persistence/game_saves/heroes_save.h"

#include <set>
#include <vector>

#include "engine/log/log.h"

namespace Thornvale::Bowfolk::Save {

void HeroesSave::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    heroesSettings_ = injector.TryGet<IHeroArchetypes>();
}

void HeroesSave::SetTrollTimerOn(bool value) {
    trollTimerOn_ = value;
    ScheduleSave();
}
void HeroesSave::SetLastBuyTrollTime(Engine::DateTime value) {
    lastBuyTrollTime_ = value;
    ScheduleSave();
}
void HeroesSave::SetHeroBuyingSource(int32_t value) {
    heroBuyingSource_ = value;
    ScheduleSave();
}

std::shared_ptr<HeroInfo> HeroesSave::Of(const std::string& key) const {
    auto it = heroes_.find(key);
    if (it != heroes_.end()) return it->second;
    Engine::Log::Error("Could not find the hero key - " + key +
                       ", please check if the hero list is up to date in the settings.");
    return nullptr;
}

std::shared_ptr<HeroInfo> HeroesSave::Create(const std::string& key) {
    auto record = std::make_shared<HeroInfo>(key);
    record->SetSaveScheduler(saveScheduler());
    heroes_[key] = record;
    ScheduleSave();
    return record;
}

bool HeroesSave::AddMigratedHero(const std::string& key, const HeroInfo& info) {
    if (heroes_.contains(key)) {
        Engine::Log::Error("[HeroesSave] Two heroes share the save key '{}'; the first one is kept", key);
        return false;
    }
    heroes_[key] = std::make_shared<HeroInfo>(info);
    return true;
}

std::shared_ptr<HeroesSaveData> HeroesSave::Serialize() {
    auto save = std::make_shared<HeroesSaveData>();
    save->TrollTimerOn = trollTimerOn_;
    save->LastBuyTrollTime = lastBuyTrollTime_;
    save->HeroBuyingSource = heroBuyingSource_;
    for (const auto& [key, record] : heroes_)
        if (record) save->Heroes.emplace(key, *record);
    return save;
}

void HeroesSave::Deserialize(std::shared_ptr<HeroesSaveData> save, Engine::DateTime) {
    if (!save) save = std::make_shared<HeroesSaveData>();
    trollTimerOn_ = save->TrollTimerOn;
    lastBuyTrollTime_ = save->LastBuyTrollTime;
    heroBuyingSource_ = save->HeroBuyingSource;
    heroes_.clear();
    // The records get the scheduler after the load, in OnPostLoad.
    for (const auto& [key, record] : save->Heroes) {
        auto live = std::make_shared<HeroInfo>(record);
        live->SetSaveScheduler(nullptr);
        heroes_.emplace(key, std::move(live));
    }
}

void HeroesSave::OnPostLoad(Engine::TimeSpan, Engine::DateTime) {
    const std::vector<HeroArchetype> archetypes =
        heroesSettings_ ? heroesSettings_->AllHeroesArchetypes() : std::vector<HeroArchetype>{};
    std::set<std::string> known;
    for (const HeroArchetype& archetype : archetypes) known.insert(archetype.SaveName());

    std::vector<std::string> keys;
    for (const auto& entry : heroes_) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        if (known.contains(key)) continue;
        Engine::Log::Error("Hero with SaveName '" + key + "' no longer exists in setup and will be removed.");
        heroes_.erase(key);
    }
    for (const HeroArchetype& archetype : archetypes) {
        const std::string key = archetype.SaveName();
        auto it = heroes_.find(key);
        if (it != heroes_.end() && it->second)
            it->second->SetSaveScheduler(saveScheduler());
        else
            Create(key);
    }
    ScheduleSave();
}

}  // namespace Thornvale::Bowfolk::Save
