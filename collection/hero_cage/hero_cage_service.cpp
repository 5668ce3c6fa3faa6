#include "collection/hero_cage/hero_cage_service.h"

#include "collection/hero_cage/hero_cage_save.h"
#include "engine/di/injector.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::HeroCage {

void HeroCageService::Inject(Engine::Injector& injector) {
    config_ = injector.TryGet<HeroCageConfig>();
    save_ = injector.TryGet<Save::HeroCageSave>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    heroesSettings_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>();
}

void HeroCageService::Use(
    std::shared_ptr<const HeroCageConfig> config, std::shared_ptr<Save::HeroCageSave> save,
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave,
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>
        heroesSettings) {
    config_ = std::move(config);
    save_ = std::move(save);
    heroesSave_ = std::move(heroesSave);
    heroesSettings_ = std::move(heroesSettings);
}

const HeroCageService::HeroArchetype* HeroCageService::GetArchetype(const HeroCageEntry* entry) const {
    if (!entry || !heroesSettings_) return nullptr;
    const std::shared_ptr<::Bowfolk::Settings::HeroesSettings> heroes = heroesSettings_->S();
    if (!heroes) return nullptr;
    const auto& all = heroes->AllHeroesArchetypes();
    if (entry->heroIndex < 0 || entry->heroIndex >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(entry->heroIndex)];
}

int HeroCageService::ActiveCageIndex() const {
    if (!config_ || !heroesSave_) return -1;
    const auto& records = heroesSave_->Heroes();
    for (size_t i = 0; i < config_->Cages.size(); ++i) {
        const HeroArchetype* hero = GetArchetype(&config_->Cages[i]);
        if (!hero) continue;
        // Looked up without HeroesSave::Of, which would log for a hero that has no record.
        const auto record = records.find(hero->SaveName());
        if (record == records.end() || !record->second || record->second->IsBought()) continue;
        return static_cast<int>(i);
    }
    return -1;
}

const HeroCageEntry* HeroCageService::ActiveCageEntry() const {
    const int index = ActiveCageIndex();
    return index < 0 ? nullptr : &config_->Cages[static_cast<size_t>(index)];
}

const HeroCageService::HeroArchetype* HeroCageService::ActiveHeroArchetype() const {
    return GetArchetype(ActiveCageEntry());
}

int HeroCageService::KeysCollected() const {
    return save_ ? save_->KeysCollected() : 0;
}

int HeroCageService::OpenedLocks() const {
    return save_ ? save_->OpenedLocks() : 0;
}

bool HeroCageService::WasIntroduced() const {
    return save_ && save_->WasIntroduced();
}

bool HeroCageService::ShouldSpawnCage(int levelId) const {
    const HeroCageEntry* entry = ActiveCageEntry();
    if (!entry) return false;
    if (levelId == entry->showAfterLevel) return true;
    // Until its first key drops, the cage keeps standing in every later level.
    return levelId > entry->showAfterLevel && !WasIntroduced();
}

bool HeroCageService::ShouldDropKey(int levelId) const {
    const HeroCageEntry* entry = ActiveCageEntry();
    if (!entry) return false;
    const int distance = levelId - entry->showAfterLevel;
    if (distance < 0) return false;
    // The very first key drops on the first won level from the cage's level on.
    if (!WasIntroduced()) return true;
    const int interval = entry->keyDropInterval;
    // C++ division truncates towards zero, so a negative interval acts as its size; an interval
    // of 0 counts as a quotient of 0, which leaves only the cage's own level.
    const int quotient = interval == 0 ? 0 : distance / interval;
    return distance - quotient * interval == 0;
}

bool HeroCageService::ShouldForceShowPopup() const {
    const HeroCageEntry* entry = ActiveCageEntry();
    if (!entry) return false;
    const int keys = KeysCollected();
    const int opened = OpenedLocks();
    return (keys >= 1 && opened == 0) || (keys >= entry->keysRequired && opened < entry->keysRequired);
}

void HeroCageService::OnLevelWon(int levelId) {
    hasPendingKey_ = ShouldDropKey(levelId);
    if (!hasPendingKey_ || !save_) return;
    if (!save_->WasIntroduced()) save_->SetWasIntroduced(true);
    // Keys beyond the locks still count; opening spends them all and the claim drops the rest.
    save_->SetKeysCollected(save_->KeysCollected() + 1);
    stateChanged_.Invoke();
}

void HeroCageService::OnLockOpened() {
    if (save_) save_->SetOpenedLocks(save_->OpenedLocks() + 1);
    stateChanged_.Invoke();
}

void HeroCageService::UnlockCurrentHero() {
    const HeroArchetype* hero = ActiveHeroArchetype();
    if (!hero) return;
    // Copied first: the record is the active cage's hero, and buying it moves the cage on.
    const HeroArchetype freed = *hero;
    if (heroesSave_)
        if (const auto record = heroesSave_->Of(freed.SaveName()))
            // Only IsBought changes: BoughtLevel is left as it is on purpose, so a freed hero keeps
            // the level the hero list first gave it instead of the level of the claim.
            record->SetIsBought(true);
    if (save_) {
        save_->SetKeysCollected(0);
        save_->SetOpenedLocks(0);
    }
    onHeroUnlocked_.Invoke(freed);
    stateChanged_.Invoke();
}

}  // namespace Thornvale::Bowfolk::HeroCage
