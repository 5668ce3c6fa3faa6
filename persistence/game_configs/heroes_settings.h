#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/contracts/hero_archetype.h"
#include "persistence/contracts/ihero_archetypes.h"
#include "persistence/settings/settings.h"

namespace Bowfolk::Settings {

// Every hero archetype of the game; the hero list of the heroes' save records.
class HeroesSettings final : public Thornvale::Settings::TypedSettings<HeroesSettings>,
                             public Thornvale::Bowfolk::IHeroArchetypes {
public:
    static constexpr std::string_view kTypeName = "HeroesSettings";

    const std::vector<HeroArchetype>& AllHeroesArchetypes() const override { return allHeroesArchetypes_; }
    void SetAllHeroesArchetypes(std::vector<HeroArchetype> heroes) {
        allHeroesArchetypes_ = std::move(heroes);
    }

    // The first archetype whose stored save name is exactly heroName, or null.
    const HeroArchetype* GetHeroArchetypeBy(std::string_view heroName) const {
        for (const HeroArchetype& hero : allHeroesArchetypes_)
            if (hero.StoredSaveName() == heroName) return &hero;
        return nullptr;
    }

    void Visit(Engine::FieldVisitor& v) override { v.Field("AllHeroesArchetypes", allHeroesArchetypes_); }

private:
    std::vector<HeroArchetype> allHeroesArchetypes_;
};

}  // namespace Bowfolk::Settings
