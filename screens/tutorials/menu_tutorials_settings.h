#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The menu tutorials' data, loaded as the settings asset "Settings/MenuTutorialsSettings": the
// hero the tavern tutorial places and the level it runs on, and the god whose first perk the gods
// statue tutorial buys (by the god's name in the gods' collection).
class MenuTutorialsSettings {
public:
    std::string TutorialHero;
    int32_t HeroTutorialLevel = 0;
    std::string TutorialGodAsset;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("TutorialHero", TutorialHero);
        v.Field("HeroTutorialLevel", HeroTutorialLevel);
        v.Field("TutorialGodAsset", TutorialGodAsset);
    }
};

}  // namespace Bowfolk
