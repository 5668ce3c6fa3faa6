#pragma once
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "screens/tutorials/i_statue_gods_tutorial.h"
#include "screens/tutorials/menu_tutorial.h"

namespace Engine {
class GameObject;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class GodsSave;
}
namespace Gameplay::UI {
class UIGodsScreen;
}

namespace Bowfolk {

class GodCurrencies;
class TapHintPointerFactory;
class UIHighlighting;
class UIMainPanel;

// Teaches the gods statue on the level the gods unlock: the menu darkens, and one control at a
// time is lifted above the darkening and pointed at: the gods tab, the first god card, the
// upgrade button (which buys the tutorial god's first perk with what the tutorial topped up),
// then the battle tab. The tutorial counts as shown once the upgrade is tapped.
class StatueGodsTutorial final : public MenuTutorial, public IStatueGodsTutorial {
    BOWFOLK_COMPONENT(StatueGodsTutorial)

public:
    static constexpr std::string_view kKey = "GodsTutorial";
    // Finger positions of the template.
    static constexpr int kTabFinger = 0;
    static constexpr int kCardFinger = 1;
    static constexpr int kUpgradeFinger = 2;

    void Setup(const Thornvale::Bowfolk::GodAsset& god) override { tutorialGodAsset_ = &god; }

    // The steps, each laid over the control of the next.
    void StartTutorial();
    void OpenGodsScreenAsync();
    void SelectStatueTutorial();
    void UpgradeStatueTutorial();
    void MoveMenuTutorial();

    Gameplay::UI::UIGodsScreen* godsScreen() const { return godsScreen_.Get(); }

    void Inject(Engine::Injector& injector) override;

protected:
    void OnStartShow() override { StartTutorial(); }
    void OnStartClose() override;
    void OnDestroy() override;
    // Its screen closed under the step (the gods screen's back button): the tutorial ends and
    // comes again at the next opening of the menu.
    void OnTargetLost() override { Abandon("The control the finger points at"); }

private:
    Engine::Owned<void> PartsOpenGodsScreenAsync();
    // Hides the tab now and shows it again a frame later, so it redraws in its selected look.
    Engine::Routine RefreshButtonVisual(Engine::Ref<Engine::GameObject> button);
    // The control at the tutorial's sorting and its fake button just above it.
    void Highlight(Engine::RectTransform& control, Engine::RectTransform* fake);
    // A control a step needs is missing: one error naming it, and the tutorial ends without
    // counting as shown, so it comes again at the next opening of the menu.
    void Abandon(std::string_view missing);
    void EndHighlights();
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<UIHighlighting> highlighting_;
    std::shared_ptr<TapHintPointerFactory> pointers_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> gods_;
    std::shared_ptr<GodCurrencies> currencies_;

    const Thornvale::Bowfolk::GodAsset* tutorialGodAsset_ = nullptr;
    Engine::Ref<UIMainPanel> mainPanel_;
    Engine::Ref<Gameplay::UI::UIGodsScreen> godsScreen_;
    Engine::Ref<Engine::GameObject> hiddenTab_;
    bool openingGodsScreen_ = false;
};

}  // namespace Bowfolk
