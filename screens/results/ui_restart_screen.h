#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class GameStagesSave;
}

namespace Bowfolk {

class IAdvertiser;
class IResultLevel;

// The battle's restart popup, over the battle screen: restart the battle at once, leave for the
// main menu, or close it and play on. Each popup tries one interstitial on its way out.
class UIRestartScreen final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIRestartScreen)

public:
    static constexpr const char* kInterstitialPlacement = "screen_restart";
    // Drawn above the battle screen's other popups.
    static constexpr int kSiblingIndex = 90;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The close button: play on.
    void Hide();
    // Leaves for the main menu: the level restarts without the fast-restart mark.
    void Restart();
    // Straight back into the battle: the level restarts with the fast-restart mark.
    void FastRestart();
    // The popup's one interstitial try; later calls do nothing.
    void TryShowInterstitial();
    bool TryCloseFromBackButton() override;

    bool restarting() const { return restarting_; }

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnStartClose() override;

private:
    std::shared_ptr<IResultLevel> level_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;

    Engine::Ref<Engine::Transform> panel_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Button> restartButton_;
    Engine::Ref<Engine::Button> fastRestartButton_;

    bool interstitialTried_ = false;
    bool restarting_ = false;
};

}  // namespace Bowfolk
