#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/money.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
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
namespace Bowfolk {
class IAdvertiser;
class LevelService;
}  // namespace Bowfolk
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace SlingshotGame {

class SlingshotPrizesService;
class SlingshotResultAnimation;
namespace Services {
class SlingshotAdsScheduleService;
}

// What the win and lose screens share: the staged presentation of the attempt, one rewarded
// bonus, the continue path with its scheduled interstitial, and, once the close animation has
// ended, handing the attempt's rewards to the prizes service. The screen remembers the attempt
// it opened for, so an action that ends after a newer attempt began, or after the screen began
// closing, does nothing.
class SlingshotUIResultScreen : public Thornvale::UI::UIScreen {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    struct Deps {
        std::shared_ptr<Bowfolk::Davizer::IRewardService> RewardService;
        std::shared_ptr<Bowfolk::IAdvertiser> Advertiser;
        std::shared_ptr<Bowfolk::LevelService> LevelService;
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController;
        std::shared_ptr<::SlingshotGame::Services::SlingshotAdsScheduleService> AdsSchedule;
        std::shared_ptr<SlingshotPrizesService> Prizes;
    };
    // Test rigs set the services straight.
    void UseServices(Deps services) { s_ = std::move(services); }

    virtual std::string RewardPlacement() const = 0;
    virtual std::string ContinuePlacement() const = 0;
    virtual Thornvale::Wallet::Money RewardedReward() const;
    virtual std::string RewardedRewardLabel() const;
    virtual bool ShowRewardedWhenUnavailable() const { return false; }

    bool IsCurrent() const;
    bool CanShowRewarded() const;
    void SetGroupVisibility(bool showRewarded);
    void RefreshView();
    // A continue button, or the lose screen's declined roulette.
    void Continue();
    // The bonus button.
    void DoubleReward();
    void CloseAndComplete();

    bool busy() const { return busy_; }
    bool closing() const { return closing_; }
    bool shown() const { return shown_; }
    bool revealInProgress() const { return revealInProgress_; }
    int attemptId() const { return attemptId_; }
    int completions() const { return completions_; }

protected:
    // Runs once, after the close animation.
    virtual void Complete() = 0;
    virtual void OnRewardedGroupRevealed() {}
    virtual Engine::Transform* GetRewardedContinueButton() const;

    void Start() override;
    void OnDestroy() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnScreenShown() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;

    SlingshotPrizesService* Prizes() const { return s_.Prizes.get(); }
    Engine::GameObject* doubleRewardGroup() const { return doubleRewardGroup_.Get(); }

private:
    Engine::Owned<void> RunContinue();
    Engine::Owned<void> RunDoubleReward(Thornvale::Wallet::Money reward);
    Thornvale::UI::UIController* controller() const;

    Deps s_;
    std::vector<Engine::Ref<Engine::Button>> continueButton_;
    Engine::Ref<Engine::Button> doubleCoinsButton_;
    Engine::Ref<Engine::GameObject> defaultGroup_;
    Engine::Ref<Engine::GameObject> doubleRewardGroup_;
    Engine::Ref<Engine::Text> doubleButtonCountLabel_;
    Engine::Ref<SlingshotResultAnimation> resultAnimation_;

    bool busy_ = false;
    bool closing_ = false;
    int attemptId_ = 0;
    bool shown_ = false;
    bool revealInProgress_ = false;
    bool completeSubscribed_ = false;
    int completions_ = 0;
    std::vector<Engine::Connection> connections_;
    Engine::Connection closed_;
};

}  // namespace SlingshotGame
