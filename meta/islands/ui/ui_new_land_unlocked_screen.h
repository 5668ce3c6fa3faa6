#pragma once
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Thornvale::Wallet {
class IWallet;
}

namespace Bowfolk {

class IslandsMap;

// The screen that greets a newly conquered land: it claims the land (the per-land reset, with the
// conquered island's chest paid in the same step) and opens that chest, whose screen shows what
// was paid; once the chest screen has closed the route to the next land opens.
class UINewLandUnlockedScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UINewLandUnlockedScreen)

public:
    static constexpr std::string_view kAddressableKey = "UINewLandUnlockedScreen";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Bars hidden with the wallet's counts, the land claimed, the chest opened.
    void Setup();

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    Engine::Ref<IslandsMap> map_;
    Engine::Ref<Engine::GameObject> goldBar_;
    Engine::Ref<Engine::Text> goldCount_;
    Engine::Ref<Engine::GameObject> gemBar_;
    Engine::Ref<Engine::Text> gemCount_;
};

}  // namespace Bowfolk
