#pragma once
#include "game/bowfolk_scene_installer.h"

namespace Bowfolk {

// The loading scene's installer: the scene's screen controller.
class BowfolkLoaderInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkLoaderInstaller)

public:
    BowfolkLoaderInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
