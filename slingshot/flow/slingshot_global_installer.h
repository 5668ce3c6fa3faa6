#pragma once
#include "framework/boot/module_installer.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

// The slingshot mode's application-wide module: it declares the mode's signals, binds the
// services that outlive the mode's scene (and the lazy providers through which they reach the
// scene's objects), then binds the command chain of each signal that drives the mode.
class SlingshotGlobalInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

// Declares the mode's signals on the bus, in the mode's order, each once.
void DeclareSlingshotSignals(Engine::DiContainer& container);
// Binds the command chains of the mode's signals.
void BindSlingshotChains(Engine::DiContainer& container);

// The scene's tuning asset, the scene installer's first row.
void BindSlingshotGameSettings(Engine::DiContainer& container);
// The slingshot scene's own services, after the scene installer has bound the scene's objects.
void BindSlingshotSceneServices(Engine::DiContainer& container);

}  // namespace SlingshotGame
