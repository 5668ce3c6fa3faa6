#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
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
namespace Thornvale::Bowfolk {
class BalanceConfig;
namespace Save {
class GameStagesSave;
}
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {

class IAdvertiser;
class IResultLevel;
class UILosePanel;
namespace Davizer {
class IRewardService;
}

// The screen of a lost level: the panel shows the gold the battle earned, a rewarded action
// offers a fixed amount of consolation gold, and the player restarts the level, through the main
// menu or straight into the battle (the fast restart). Leaving may show an interstitial.
class UILoseScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UILoseScreen)

public:
    static constexpr const char* kRewardPlacement = "lose_screen_money";
    static constexpr const char* kInterstitialPlacement = "lose_screen";
    static constexpr const char* kFastRestartCappingPlacement = "lose_screen_restart";
    // Below this level id the lose screen never shows an interstitial.
    static constexpr int kFirstInterstitialLevel = 2;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The restart button's action: the interstitial, then the battle rebuilt for the same level,
    // which opens the main menu first. Once per screen, whichever restart comes first.
    void Restart();
    // Marks the next level start as a fast one (straight into the battle), then restarts.
    void FastRestart();
    // The rewarded-gold button's action: pays the consolation gold once and restarts; a closed
    // advertisement leaves the screen as it was. A press while one is under way does nothing.
    void AdReward();
    bool CanShowAdReward() const;
    // The interstitial on the way out, from level id 2 on, when its placement is not capped.
    void TryShowInterstitial();

    bool restarting() const { return restarting_; }

protected:
    void Awake() override;
    void Start() override;
    void OnStartShow() override;

private:
    void UpdateAdRewardAvailability();
    Engine::Owned<void> AdRewardAsync();

    std::shared_ptr<IResultLevel> level_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balanceConfig_;
    std::shared_ptr<Davizer::IRewardService> rewardService_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    Engine::Ref<UILosePanel> losePanel_;
    Engine::Ref<Engine::GameObject> adGroup_;
    Engine::Ref<Engine::Button> adButton_;
    Engine::Ref<Engine::Text> adRewardText_;
    Engine::Ref<Engine::Button> restartButton_;
    Engine::Ref<Engine::Button> fastRestartButton_;

    bool _canShowAdReward = false;
    // A rewarded action is under way: a second press must not pay (or spend) again.
    bool adRewardBusy_ = false;
    bool restarting_ = false;
};

}  // namespace Bowfolk
