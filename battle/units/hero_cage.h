#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// The cage the enemy side stands at the far end of its ground when a hero is to be introduced:
// it knows which hero waits inside. Opening it and showing the hero belong to the heroes' side.
class HeroCage final : public Engine::Component {
    BOWFOLK_COMPONENT(HeroCage)

public:
    // A copy of the hero's description, or none for an empty cage.
    void SetHeroArchetype(const Settings::HeroArchetype* archetype);
    const std::optional<Settings::HeroArchetype>& heroArchetype() const { return heroArchetype_; }

private:
    std::optional<Settings::HeroArchetype> heroArchetype_;
};

}  // namespace Bowfolk
