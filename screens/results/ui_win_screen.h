#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "framework/boot/module_types.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Wallet {
class IBackpack;
class IWallet;
}  // namespace Thornvale::Wallet
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Bowfolk::Save {
class GameProgressSave;
class GameStagesSave;
class RateUsSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Bowfolk::Davizer {
class IRewardService;
}
namespace UI::ScreensElements {
class UIDavizerOffer;
class UINoAdsOffer;
}  // namespace UI::ScreensElements

namespace Bowfolk {

class IAdvertiser;
class IHeroCageService;
class Level;
class LevelController;
class LevelService;
class RWRoulette;
class UIWinPanel;

// The screen of a won battle. The battle has paid already; the screen shows what it paid,
// offers to multiply the gold and gems with the roulette (a free attempt or a rewarded action,
// paying only the extra), may put the rate-us popup up first, and moves on to the next level,
// with an interstitial on the plain continue path. It empties the backpack when it leaves.
class UIWinScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIWinScreen)

public:
    static constexpr int kFourthLevelId = 3;
    static constexpr int kFifthLevelId = 4;
    static constexpr std::string_view kDoublePlacement = "win_screen_double";
    static constexpr std::string_view kOfferPlacement = "win_screen";
    static constexpr std::string_view kContinuePlacement = "win_screen_continue";
    static constexpr std::string_view kRateUsKey = "Popup_RateUs";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // The continue button, and the roulette's decline: an interstitial unless the level is the
    // fourth or the fifth, then the next level.
    void Continue();
    // A rewarded action pays the battle's gold and gems once more; one at a time.
    void DoubleReward();
    void NextLevel();
    // Books a rate-us appearance when the player may see one now.
    bool TryShowRateUs();
    void OnRouletteResolved(float multiplier, int32_t totalGold);
    void ShowNoAdsOffer();

    // Where the game runs; the rate-us popup is only asked for on Android.
    void SetPlatform(Thornvale::Core::PlatformType platform) { platform_ = platform; }
    bool showRoulette() const { return showRoulette_; }
    bool isLoading() const { return isLoading_; }
    bool doublingInFlight() const { return doublingInFlight_; }

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    Engine::Sequence WinAnimation();
    Engine::Owned<void> ShowRateUsThenWin();
    Engine::Owned<void> RunDoubleReward();
    Thornvale::UI::UIController* controller() const;
    const Level* level() const;
    int LevelId() const;
    // True when the Davizer offer is up; the no-ads offer is tried once Davizer were bought.
    bool TryShowDavizerOffer();

    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Engine::SignalBus> signals_;
    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<LevelService> levelService_;
    std::shared_ptr<Thornvale::Bowfolk::Save::RateUsSave> rateUsSave_;
    std::shared_ptr<Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<IHeroCageService> heroCage_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> gameProgressSave_;

    Engine::Ref<UIWinPanel> winPanel_;
    Engine::Ref<::UI::ScreensElements::UIDavizerOffer> davizerOffer_;
    Engine::Ref<::UI::ScreensElements::UINoAdsOffer> noAdsOffer_;
    Engine::Ref<Engine::GameObject> defaultGroup_;
    Engine::Ref<Engine::GameObject> doubleRewardGroup_;
    Engine::Ref<Engine::Text> doubleButtonCountLabel_;
    Engine::Ref<RWRoulette> roulette_;
    Engine::Ref<Engine::Button> continueButton_;
    Engine::Ref<Engine::Button> doubleButton_;

    bool hasHeroKey_ = false;
    bool showRoulette_ = false;
    bool isLoading_ = false;
    bool doublingInFlight_ = false;
    int32_t baseGold_ = 0;
    int32_t baseGems_ = 0;
    // The desktop game is not a store build: it never asks for a store rating. A phone build (or a
    // test) sets its platform.
    Thornvale::Core::PlatformType platform_ = Thornvale::Core::PlatformType::Editor;
    Engine::Sequence winSequence_;
    Engine::Connection rateUsClosing_;
    Engine::Connection davizerBought_;
};

}  // namespace Bowfolk
