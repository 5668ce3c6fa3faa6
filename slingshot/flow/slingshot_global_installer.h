#pragma once
#include "framework/boot/module_installer.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

// The slingshot mode's application-wide module: its signals, the lazy providers of its scene
// objects and the services that outlive the mode's scene (its stand-ins for now).
class SlingshotGlobalInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

// The slingshot scene's own bindings: the settings asset, the area collection and the least flow.
// The scene installer calls it after binding the scene's objects.
void BindSlingshotSceneServices(Engine::DiContainer& container);

}  // namespace SlingshotGame
