#pragma once
#include "game/bowfolk_scene_installer.h"

namespace Bowfolk {

// The islands map's installer: the map, its traveller and clouds, the screen controller, the
// sound manager and the chest opening's screen side.
class BowfolkIslandsInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkIslandsInstaller)

public:
    BowfolkIslandsInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
