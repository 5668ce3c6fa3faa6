/*
 * Keeps the heroes' live records and converts them to and from the save document. Loading takes
 * two steps: Deserialize copies the stored records in without a scheduler, then OnPostLoad matches
 * them with the heroes' settings and attaches it. PrepareInitialSave supplies the starting
 * document, filled from the old keys while the move is still required. Serialize copies the
 * records back out.
 */
#include "persistence/game_saves/heroes_save.h"

#include <set>
#include <vector>

#include "engine/log/log.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Save {

void HeroesSave::Inject(Engine::Injector& injector) {
    LegacySaveableComponent::Inject(injector);
    // Either lookup may come back null; Archetypes copes with one or both missing.
    heroesSettings_ = injector.TryGet<IHeroArchetypes>();
    settingsInstance_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>();
}

// Looks the list up again on each call, so a null result before the settings load does not stick.
// The result is borrowed, not owned.
const IHeroArchetypes* HeroesSave::Archetypes() const {
    if (heroesSettings_) return heroesSettings_.get();
    // The settings load at start-up, after the container made this component.
    if (settingsInstance_)
        if (const auto settings = settingsInstance_->S()) return settings.get();
    return nullptr;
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

// A replaced record lives on for those who still hold its pointer, but it has left the map, so
// their later changes no longer reach Serialize.
std::shared_ptr<HeroInfo> HeroesSave::Create(const std::string& key) {
    auto record = std::make_shared<HeroInfo>(key);
    record->SetSaveScheduler(saveScheduler());
    heroes_[key] = record;
    ScheduleSave();
    return record;
}

std::optional<int32_t> HeroesSave::LevelOf(const std::string& saveKey) const {
    if (const auto record = Of(saveKey)) return record->Level();
    return std::nullopt;
}

// Heroes not bought are skipped: bought heroes at levels 5 and 3 and an unbought one at 2 give 3.
// With none bought the result is empty.
std::optional<int32_t> HeroesSave::LowestBoughtHeroLevel() const {
    std::optional<int32_t> lowest;
    for (const auto& [key, record] : heroes_)
        if (record && record->IsBought() && (!lowest || record->Level() < *lowest)) lowest = record->Level();
    return lowest;
}

// When no move is required the result holds defaults and no heroes; OnPostLoad then creates the
// records from the settings.
std::shared_ptr<HeroesSaveData> HeroesSave::PrepareInitialSave() {
    auto save = std::make_shared<HeroesSaveData>();
    if (!MutationRequired()) return save;
    if (const IHeroArchetypes* settings = Archetypes()) {
        for (const HeroArchetype& archetype : settings->AllHeroesArchetypes()) {
            // The old keys are built from the save name as written; the record's key is lower-cased.
            const std::string& s = archetype.StoredSaveName();
            const std::string key = archetype.SaveName();
            // The emplace below would keep the first record anyway; this check reports the clash
            // and skips the reads.
            if (save->Heroes.contains(key)) {
                Engine::Log::Error("[HeroesSave] Two heroes share the save key '{}'; the first one is kept",
                                   key);
                continue;
            }
            // For the stored name "Archer" the reads go to "ArcherLevel", "ArcherBought" and so
            // on, but the proposal mark is under "G_ArcherForceToShowProposal".
            save->Heroes.emplace(
                key, HeroInfo(key, GetInt(s + "Level", 1), GetBool(s + "Bought", false),
                              GetInt(s + "EquipIndex", -1), GetInt(s + "BoughtLevel", -1),
                              GetBool(s + "BalloonFirstShowed", false), GetBool(s + "AdWatched", false),
                              GetBool(s + "TimerOn", false), GetBool("G_" + s + "ForceToShowProposal", false),
                              GetInt(s + "AdViewsCount", 0)));
        }
    } else {
        Engine::Log::Warning(
            "[HeroesSave] No heroes' settings; no hero records are moved from the old progress");
    }
    // These entries do not depend on the hero list, so they are moved even without settings. The
    // troll's timer uses the bare key, while a hero's has the save name in front.
    save->TrollTimerOn = GetBool("TimerOn", false);
    save->LastBuyTrollTime = GetTimeBinary("LastBuyTrollTime");
    save->HeroBuyingSource = GetInt("C_HeroBuyingSource", 0);
    return save;
}

std::shared_ptr<HeroesSaveData> HeroesSave::Serialize() {
    auto save = std::make_shared<HeroesSaveData>();
    save->TrollTimerOn = trollTimerOn_;
    save->LastBuyTrollTime = lastBuyTrollTime_;
    save->HeroBuyingSource = heroBuyingSource_;
    // Records are copied by value, so later changes to a live record do not alter a document
    // already made.
    for (const auto& [key, record] : heroes_)
        if (record) save->Heroes.emplace(key, *record);
    return save;
}

void HeroesSave::Deserialize(std::shared_ptr<HeroesSaveData> save, Engine::DateTime) {
    if (!save) save = std::make_shared<HeroesSaveData>();
    trollTimerOn_ = save->TrollTimerOn;
    lastBuyTrollTime_ = save->LastBuyTrollTime;
    heroBuyingSource_ = save->HeroBuyingSource;
    // The map is refilled with new objects, so record pointers taken before a load no longer
    // belong to it.
    heroes_.clear();
    // The records get the scheduler after the load, in OnPostLoad.
    for (const auto& [key, record] : save->Heroes) {
        auto live = std::make_shared<HeroInfo>(record);
        // Copying a HeroInfo copies its scheduler pointer too, and records made by Serialize can
        // carry one.
        live->SetSaveScheduler(nullptr);
        heroes_.emplace(key, std::move(live));
    }
}

// Needs the hero list to be available by now, since a record without a matching archetype is
// removed. With heroes a and b in the settings and b and c loaded, c is dropped, b gets the
// scheduler and a is created at level 1.
void HeroesSave::OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) {
    LegacySaveableComponent::OnPostLoad(timeSinceSave, utcNow);
    const IHeroArchetypes* settings = Archetypes();
    const std::vector<HeroArchetype> archetypes =
        settings ? settings->AllHeroesArchetypes() : std::vector<HeroArchetype>{};
    std::set<std::string> known;
    for (const HeroArchetype& archetype : archetypes) known.insert(archetype.SaveName());

    // The keys are copied first because erasing an entry would invalidate the iterator of a loop
    // running over the map itself.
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
    // Erasing a record does not ask for a save, so this call gets removals stored too; it runs
    // even if nothing changed.
    ScheduleSave();
}

}  // namespace Thornvale::Bowfolk::Save
