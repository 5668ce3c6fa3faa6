#pragma once
#include "engine/core/event.h"
#include "engine/render/material.h"

namespace Bowfolk {

// The battle's unit data asset that an armament skin hands the player's archer units.
class UnitArchetype;

// A skin that arms the player's archer units with another unit kind.
class ArmamentSkin {
public:
    virtual ~ArmamentSkin() = default;
    // The unit archetype the player's archer units are created from.
    virtual const UnitArchetype* Archetype() const = 0;
};

// A skin that recolours each new player archer unit.
class ColorSkin {
public:
    virtual ~ColorSkin() = default;
    virtual const Engine::Material* Material() const = 0;
};

// The skins the player wears into battle, and the events the level listens to so a change in
// the menu re-dresses the castle's units at once.
class ISkinsService {
public:
    virtual ~ISkinsService() = default;
    // Null while the player owns no armament skin.
    virtual const ArmamentSkin* ActiveArmamentSkin() const = 0;
    // Null while the player owns no colour skin.
    virtual const ColorSkin* ActiveColorSkin() const = 0;
    virtual Engine::Event<>& ActiveArmamentSkinChangedEvent() = 0;
    virtual Engine::Event<>& ActiveColorSkinChangedEvent() = 0;
};

}  // namespace Bowfolk
