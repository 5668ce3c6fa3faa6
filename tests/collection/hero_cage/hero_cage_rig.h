/*
 * Wires a hero cage service to a config, a progress save, hero records and hero settings that the
 * rig also holds, so a test sets state on those objects and then asks the service. The constructor
 * fills the hero list, gives it to the settings and the hero save, creates the records and then
 * hands everything to the service. Cages and progress set afterwards still reach the service,
 * because it works on the same objects.
 */
#pragma once
// A hero cage service over four heroes with their save records, outside any container: the
// cages, the records and the cage progress are set directly by the tests.
#include <memory>
#include <string>
#include <vector>

#include "persistence/game_configs/hero_cage_config.h"
#include "collection/hero_cage/hero_cage_save.h"
#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/hero_cage_settings.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace HeroCageTesting {

// S() gives out the held pointer itself, which is null until a test or rig assigns it.
template <typename T>
struct HeldSettings final : Thornvale::Settings::ISettingsInstance<T> {
    std::shared_ptr<T> held;
    std::shared_ptr<T> S() const override { return held; }
};

struct CageRig {
    using HeroCageEntry = Thornvale::Bowfolk::HeroCage::HeroCageEntry;

    // Records for the heroes named by save key (all four unless told).
    explicit CageRig(std::vector<std::string> records = {"merlin", "odysseus", "hercules", "artemis"}) {
        // The order of this list is what a cage's heroIndex counts in: 0 Merlin, 1 Odysseus, 2
        // Hercules, 3 Artemis.
        auto list = std::make_shared<Bowfolk::Settings::HeroesSettings>();
        std::vector<Bowfolk::Settings::HeroArchetype> heroes;
        for (const char* name : {"Merlin", "Odysseus", "Hercules", "Artemis"}) heroes.emplace_back(name);
        list->SetAllHeroesArchetypes(std::move(heroes));
        heroSettings->held = list;
        heroesSave->SetHeroesSettings(list);
        // A hero left out of records is still in the list but has no record, and the service skips
        // a cage for such a hero.
        for (const std::string& key : records) heroesSave->Create(key);
        service->Use(config, save, heroesSave, heroSettings);
    }

    // Replaces the cage list.
    void Cages(std::vector<HeroCageEntry> cages) { config->Cages = std::move(cages); }
    // Sets the save directly instead of through the service's own events, so any mix can be
    // staged, such as 5 keys with 2 locks open.
    void Progress(int keys, int opened, bool introduced) {
        save->SetKeysCollected(keys);
        save->SetOpenedLocks(opened);
        save->SetWasIntroduced(introduced);
    }
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record(const std::string& key) const {
        return heroesSave->Of(key);
    }

    std::shared_ptr<Thornvale::Bowfolk::HeroCage::HeroCageConfig> config =
        std::make_shared<Thornvale::Bowfolk::HeroCage::HeroCageConfig>();
    std::shared_ptr<Thornvale::Bowfolk::HeroCage::Save::HeroCageSave> save =
        std::make_shared<Thornvale::Bowfolk::HeroCage::Save::HeroCageSave>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    std::shared_ptr<HeldSettings<Bowfolk::Settings::HeroesSettings>> heroSettings =
        std::make_shared<HeldSettings<Bowfolk::Settings::HeroesSettings>>();
    std::shared_ptr<Thornvale::Bowfolk::HeroCage::HeroCageService> service =
        std::make_shared<Thornvale::Bowfolk::HeroCage::HeroCageService>();
};

}  // namespace HeroCageTesting
