#pragma once
#include <memory>
#include <string>
#include <vector>

#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Bowfolk {
class IHeroArchetypes;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Bowfolk {

// The hero templates as the hero popups and offer buttons read them: the loaded heroes' settings,
// else a bare hero list (tests, tools).
class HeroArchetypeLookup {
public:
    void Inject(Engine::Injector& injector);
    void Use(std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> list) { list_ = std::move(list); }

    // Every hero template, in settings order; empty without a list.
    const std::vector<Settings::HeroArchetype>& All() const;
    // The template whose stored save name or save key is `name`; null when there is none.
    const Settings::HeroArchetype* Find(const std::string& name) const;

private:
    std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> list_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> settings_;
};

}  // namespace Bowfolk
