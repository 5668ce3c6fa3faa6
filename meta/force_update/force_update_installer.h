#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::ForceUpdate {

// Holds the update module's installer; nothing else.
class ForceUpdateInstaller {
public:
    // The update module: declares the prompt's and the reward's signals and binds one save record
    // and one deciding system, each under itself and its interfaces, and the running app's version
    // unless one is bound already.
    class BattlePassSceneInstaller final : public Core::ModuleInstaller {
    public:
        void InstallBindings(Engine::DiContainer& container) override;
    };
};

}  // namespace Thornvale::ForceUpdate
