/*
 * Looks up hero templates, preferring the settings over the plain list.
 */
#include "screens/offers/hero_archetype_lookup.h"

#include "engine/di/injector.h"
#include "persistence/contracts/ihero_archetypes.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

void HeroArchetypeLookup::Inject(Engine::Injector& injector) {
    list_ = injector.TryGet<Thornvale::Bowfolk::IHeroArchetypes>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
}

const std::vector<Settings::HeroArchetype>& HeroArchetypeLookup::All() const {
    // Static, so a reference can be returned even when there is no source.
    static const std::vector<Settings::HeroArchetype> kNone;
    // Settings that are injected but not loaded yet fall through to the list.
    if (settings_)
        if (const std::shared_ptr<Settings::HeroesSettings> loaded = settings_->S())
            return loaded->AllHeroesArchetypes();
    return list_ ? list_->AllHeroesArchetypes() : kNone;
}

const Settings::HeroArchetype* HeroArchetypeLookup::Find(const std::string& name) const {
    // An empty name would otherwise match a hero whose stored name is empty. The first match wins,
    // and the pointer refers into the list itself, so it must not outlive it.
    if (name.empty()) return nullptr;
    for (const Settings::HeroArchetype& hero : All())
        if (hero.StoredSaveName() == name || hero.SaveName() == name) return &hero;
    return nullptr;
}

}  // namespace Bowfolk
