#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_menu_child_screen.h"
#include "screens/collection/skins_tabs.h"

namespace Thornvale::UI {
class UIScreenAnimation;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk::Presentation {
class LevelPresentationController;
}

namespace Bowfolk {

// The skins screen opened from the main panel's skins tab: a tab per kind of skin, each with its
// panel of cards, and the action button for the picked skin. While shown, the battle scene shows
// its skins preview.
class UISkinsScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UISkinsScreen)

public:
    static constexpr std::string_view kAddressableKey = "UISkinsScreen";

    void UpdateCurrencyNodes();
    // Back to the castle look, once, when this screen put the scene in the skins preview.
    void ReleasePresentationState();

    const std::vector<SkinsTabPair>& tabs() const { return tabs_; }
    bool ownsPresentationState() const { return ownsPresentationState_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnDestroy() override;

private:
    void Activate(size_t index);

    std::shared_ptr<Bowfolk::Presentation::LevelPresentationController> presentation_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::vector<SkinsTabPair> tabs_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;
    bool ownsPresentationState_ = false;
    Engine::ConnectionSet tabClicks_;
    Engine::Connection walletUpdated_;
};

}  // namespace Bowfolk
