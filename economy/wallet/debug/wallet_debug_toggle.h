#pragma once
// Development builds only: the wallet debug views are not part of a release.
#if BOWFOLK_DEVELOPMENT
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

namespace Thornvale::Wallet::Debug {

// The button that shows and hides the wallet debug panel, which starts hidden.
class WalletDebugToggle final : public Engine::Component {
    BOWFOLK_COMPONENT(WalletDebugToggle)

public:
    void Toggle();
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> panel_;
    Engine::Connection click_;
};

}  // namespace Thornvale::Wallet::Debug
#endif
