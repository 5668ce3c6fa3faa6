#pragma once
// Development builds only: the wallet debug views are not part of a release. A scene cannot
// carry them in its data (a release does not know their types, and DestroyIfNotDebug removes
// its object in every build), so a development build places them from code.
#if BOWFOLK_DEVELOPMENT
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Wallet::Debug {

// Puts the wallet debug panel, behind its toggle button, on the scene's screen canvas when the
// scene's context starts.
class WalletDebugPlacer final : public Engine::IInitializable {
public:
    static constexpr std::string_view kTemplate = "UI/Debug/WalletDebug";

    explicit WalletDebugPlacer(Engine::Injector& injector);
    void Initialize() override;

private:
    Engine::DiContainer* container_;
};

// Binds the placer in a scene's container that has a screen controller.
void BindWalletDebugPlacer(Engine::DiContainer& container);

}  // namespace Thornvale::Wallet::Debug
#endif
