#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "screens/battle/ui_reward_screen_popup.h"

namespace Engine {
class GameObject;
class Image;
class SignalBus;
class Transform;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Bowfolk::Save {
class AdsSave;
}
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace Bowfolk {

class IPopupAnalytics;
class Level;
class PlayerAbility;
class PopupAnalyticsSession;

// The popup a tap on an empty ability button opens while a rewarded action is available: the
// ability's icon and a button that grants one use for a watched advertisement (or a spent Davizer
// token). It reports its showing and its outcome ("get" after a claim, else "close") to the popup
// analytics.
class UIAbilityPopup final : public UIRewardScreenPopup {
    BOWFOLK_COMPONENT(UIAbilityPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Ability";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void Setup(const PlayerAbility& ability);
    // The watch-an-advertisement button; not awaited by the button.
    void WatchAd();
    void ButtonClose();
    void Remove();

    const std::string& abilityName() const { return abilityName_; }
    bool isWaitAds() const { return isWaitAds_; }
    bool showsOffer() const { return showsOffer_; }
    const std::string& popupResult() const { return popupResult_; }
    // The running request, for tests to wait on.
    const Engine::Task<void>& watching() const { return watching_; }

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    static Engine::Task<void> Watch(Engine::Ref<UIAbilityPopup> self,
                                    std::shared_ptr<Davizer::IRewardService> rewards, std::string placement);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Davizer::IRewardService> rewardService_;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features_;
    Engine::Ref<Level> level_;
    std::shared_ptr<IPopupAnalytics> analytics_;

    Engine::Ref<Engine::Transform> content_;
    float scaleTime_ = 0.3f;
    Engine::Ref<Engine::Image> iconImage_;
    // The Davizer offer widget's object; the widget itself comes with the offers.
    Engine::Ref<Engine::Transform> davizerOffer_;
    Engine::Ref<Engine::GameObject> claimAds_;
    Engine::Ref<Engine::GameObject> closeButton_;

    std::string abilityName_;
    bool isWaitAds_ = false;
    bool showsOffer_ = false;
    std::shared_ptr<PopupAnalyticsSession> popupAnalyticsSession_;
    std::string popupResult_ = "close";
    Engine::Task<void> watching_;
};

}  // namespace Bowfolk
