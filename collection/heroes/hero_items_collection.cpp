/*
 * Resolves a shop item id to a hero by two linear searches, first through the item records and
 * then through the hero settings.
 */
#include "collection/heroes/hero_items_collection.h"

#include "persistence/game_configs/heroes_settings.h"

namespace Thornvale::Settings {

const HeroShopItem* HeroItemsCollection::RecordFor(std::string_view id) const {
    for (const HeroShopItem& record : HeroShopItems)
        if (record.HeroItem == id) return &record;
    return nullptr;
}

const ::Bowfolk::Settings::HeroArchetype* HeroItemsCollection::GetArchetypeByID(
    std::string_view id, const ::Bowfolk::Settings::HeroesSettings& heroes) const {
    const HeroShopItem* record = RecordFor(id);
    if (!record) return nullptr;
    // Passing the stored name through HeroArchetype gives both sides of the comparison the same
    // SaveName form.
    const std::string key = ::Bowfolk::Settings::HeroArchetype(record->HeroArchetype).SaveName();
    for (const ::Bowfolk::Settings::HeroArchetype& hero : heroes.AllHeroesArchetypes())
        if (hero.SaveName() == key) return &hero;
    return nullptr;
}

}  // namespace Thornvale::Settings
