#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class DiContainer;
class GameObject;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk::Save {
class AdsSave;
}

namespace SlingshotGame {

class ISlingshotAttemptStarter;
class ISlingshotGameStatistics;
class ISlingshotLevelProvider;
class ISlingshotSceneLoader;
class SlingshotGameSettings;
namespace Services {
class SlingshotAdsScheduleService;
}

// The mode's menu between attempts: the upgrade buttons with the jetpack access button beside
// them, the aiming tutorial on a level's first attempt, the no-ads button from a given attempt on
// and the no-ads offer on its schedule. While open it is the attempt starter's registered menu: the
// first touch closes it and starts an attempt; the back action leaves the mode.
class SlingshotUIMenuScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIMenuScreen)

public:
    // The template of the jetpack access button made beside the upgrade buttons.
    static constexpr const char* kDefaultJetpackButtonTemplate =
        "UI/Screens/Widget_SlingshotJetpackUpgradeButton";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    bool TryCloseFromBackButton() override;

    bool CanShowNoAdsOffer() const;
    bool CanShowNoAdsButton() const;
    void RefreshNoAdsButton();
    void NoAdsPressed();
    Engine::Owned<void> ShowNoAdsOffer(std::string source);

protected:
    void Start() override;
    void OnScreenShown() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> TryShowScheduledNoAdsOffer();
    void CreateJetpackButton();
    Thornvale::UI::UIController* controller() const;

    std::shared_ptr<ISlingshotAttemptStarter> AttemptStart;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController;
    std::shared_ptr<ISlingshotGameStatistics> Statistics;
    std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
    std::shared_ptr<ISlingshotSceneLoader> SceneLoader;
    Engine::DiContainer* Instantiator = nullptr;
    std::shared_ptr<Services::SlingshotAdsScheduleService> AdsSchedule;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> AdsSave;
    std::shared_ptr<SlingshotGameSettings> Settings;

    std::vector<Engine::Ref<Engine::GameObject>> hideOnFirstAttempt_;
    Engine::Ref<Engine::GameObject> aimTutorial_;
    std::string jetpackUpgradeButton_ = kDefaultJetpackButtonTemplate;
    Engine::Ref<Engine::Button> noAdsButton_;

    bool noAdsOfferLoading_ = false;
    Engine::Connection noAdsClicked_;
    Engine::Connection offerClosing_;
};

}  // namespace SlingshotGame
