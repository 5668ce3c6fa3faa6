#pragma once
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_islands_screens.h"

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
// was paid; once the chest has opened the ship sails for the next land. Deaf to the back key.
class UINewLandUnlockedScreen final : public Thornvale::UI::UIScreen, public INewLandUnlockedScreen {
    BOWFOLK_COMPONENT(UINewLandUnlockedScreen)

public:
    using INewLandUnlockedScreen::kAddressableKey;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Bars collapsed with the wallet's counts in their texts, the land claimed, the chest opened.
    void Setup() override;

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    Engine::Ref<IslandsMap> map_;
    Engine::Ref<Engine::GameObject> moneyBar_;
    Engine::Ref<Engine::GameObject> tokenBar_;
    Engine::Ref<Engine::Text> moneyBarCountTmp_;
    Engine::Ref<Engine::Text> tokenBarCountTmp_;
};

}  // namespace Bowfolk
