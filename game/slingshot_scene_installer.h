#pragma once
#include "game/bowfolk_scene_installer.h"

namespace SlingshotGame {

// The slingshot scene's installer: the scene's screen controller and the mode's scene services.
class SlingshotSceneInstaller final : public Bowfolk::BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(SlingshotSceneInstaller)

public:
    SlingshotSceneInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace SlingshotGame
