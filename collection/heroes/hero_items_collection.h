#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "persistence/contracts/hero_archetype.h"
#include "persistence/settings/settings.h"

namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Thornvale::Settings {

// One shop item that recruits a hero: the item's id and the hero's save name.
struct HeroShopItem {
    std::string HeroItem;
    std::string HeroArchetype;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("HeroItem", HeroItem);
        v.Field("HeroArchetype", HeroArchetype);
    }
};

// Which hero each hero shop item recruits, so a purchase reported by item id finds its hero.
class HeroItemsCollection final : public TypedSettings<HeroItemsCollection> {
public:
    static constexpr std::string_view kTypeName = "HeroItemsCollection";

    std::vector<HeroShopItem> HeroShopItems;

    // The record of the first item whose id is exactly `id`; null when none is.
    const HeroShopItem* RecordFor(std::string_view id) const;
    // The hero that item recruits, looked up among the heroes (save names compared without case);
    // null when the item or its hero is unknown.
    const ::Bowfolk::Settings::HeroArchetype* GetArchetypeByID(
        std::string_view id, const ::Bowfolk::Settings::HeroesSettings& heroes) const;

    void Visit(Engine::FieldVisitor& v) override { v.Field("HeroShopItems", HeroShopItems); }
};

}  // namespace Thornvale::Settings
