#pragma once
#include "game/bowfolk_scene_installer.h"

namespace Bowfolk {

// The battle scene's installer: the battle's scene objects and services, in a fixed order.
class BowfolkMainInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkMainInstaller)

public:
    BowfolkMainInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
