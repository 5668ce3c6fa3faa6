/*
 * Declares a popup with two faces: the UI framework drives it through the overridden popup hooks,
 * while other code can hold it through the IDailyRewardScreen contract. Scene objects such as the
 * tiles are held as Ref and handed out as raw pointers, services are held by shared_ptr, and
 * subscriptions stay in Connection members. Work that spans time shows in the return types: a
 * Sequence for the show and close animations, an Owned routine for a claim made through the
 * rewarded action. Most services are only forward-declared here, so code that calls into them
 * needs their own headers.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/free_rewards/chain_rewards_collection.h"
#include "economy/free_rewards/free_reward_asset.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/math/color.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ui/simple_progressbar.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_daily_reward_screen.h"

namespace Bowfolk {
class DailyTimer;
class FreeRewardConfig;
class IPopupAnalytics;
class PopupAnalyticsSession;
namespace Davizer {
class IRewardService;
}
}  // namespace Bowfolk
namespace Engine {
class SignalBus;
}
namespace Thornvale::Bowfolk::Save {
class AdDailyRewardSave;
}
namespace Thornvale::Core {
// A declaration without a body is enough, because the template is only named inside a shared_ptr
// type; code that calls the provider needs its full definition.
template <typename T>
class IProvider;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::UI {
class UIController;
}

namespace Meta::DailyReward {
class FreeDailyRewardConsumer;
class FreeRewardAssetFactory;
}  // namespace Meta::DailyReward

namespace Bowfolk {

// The free daily reward popup: the chain of the saved chain index as tiles (claimed below the
// saved tile, active at it, inactive above), the main reward that enough claims unlock, and,
// once the whole chain is claimed, the countdown to the next chain. The first tile of a chain is
// free; the others are paid for with the rewarded action "daily_reward".
class DailyRewardScreen final : public Thornvale::UI::UIPopupScreen, public IDailyRewardScreen {
    BOWFOLK_COMPONENT(DailyRewardScreen)

public:
    // Takes its value from the contract, so the key is defined once and both classes always agree
    // on it.
    static constexpr std::string_view kAddressableKey = IDailyRewardScreen::kAddressableKey;
    static constexpr std::string_view kRewardPlacement = "daily_reward";
    static constexpr std::string_view kPopupId = "daily_free_reward";
    static constexpr std::string_view kTabId = "main_menu";

    void Inject(Engine::Injector& injector) override;
    void SetupAnalytics(std::string showReason) override;

    Meta::DailyReward::FreeRewardAsset* mainTile() const { return mainTile_.Get(); }
    // Returns a new vector, so a caller can walk it even if tiles_ changes meanwhile. The pointers
    // in it own nothing and must not be kept beyond the life of the tiles.
    std::vector<Meta::DailyReward::FreeRewardAsset*> tiles() const;
    bool rewardPending() const { return rewardPending_; }
    // Returns a reference into the screen; copy the string if it has to outlive the screen or a
    // later change of the reason.
    const std::string& showReason() const { return showReason_; }
    DailyTimer* dailyTimer() const { return dailyTimer_.Get(); }

    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Meta::DailyReward::ChainRewardsCollection>> Chains;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdDailyRewardSave> SaveData;
    std::shared_ptr<Meta::DailyReward::FreeRewardAssetFactory> Factory;
    // The leading :: starts the lookup at the global Bowfolk namespace, which keeps it apart from
    // the Bowfolk nested in Thornvale.
    std::shared_ptr<::Bowfolk::Davizer::IRewardService> RewardService;
    std::shared_ptr<::Bowfolk::IPopupAnalytics> Analytics;
    std::shared_ptr<::Bowfolk::FreeRewardConfig> Config;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnScreenClosed() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Setup();
    void BuildMainReward();
    void UpdateMainReward();
    void UpdateRewards(bool isSetup);
    void CheckCompletion();
    void StartDailyTimer();
    void OnCountdownEnded();
    void DestroyTiles();
    void OnClaim(Meta::DailyReward::FreeRewardAsset* tile);
    // Takes a Ref by value where OnClaim takes a raw pointer: a tile can be destroyed while a
    // routine is suspended, and a Ref can be asked again afterwards. FinishClaim takes a
    // reference, so a live tile is its precondition.
    Engine::Owned<void> ClaimWithRewardedAction(Engine::Ref<Meta::DailyReward::FreeRewardAsset> tile);
    void FinishClaim(Meta::DailyReward::FreeRewardAsset& tile);
    Engine::DateTime Now() const;
    Engine::DateTime ProposalTime() const;
    int32_t UnlockValue() const;
    Thornvale::UI::UIController* Controller() const;

    // Template references.
    std::string mainFreeRewardAsset_;
    std::string freeRewardAsset_;
    Engine::Ref<Engine::Transform> mainRewardContainer_;
    Engine::Ref<Engine::Transform> rewardsContainer_;
    Engine::Ref<Meta::DailyReward::FreeDailyRewardConsumer> rewardConsumer_;
    Engine::Ref<Thornvale::UI::SimpleProgressbar> mainRewardProgressbar_;
    Engine::Ref<DailyTimer> dailyTimer_;
    Engine::Ref<Engine::Transform> rewardPanel_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Button> closeButton_;
    float animateBackgroundTime_ = 0.5f;
    float showScaleTime_ = 0.5f;
    float showAmplitude_ = 1.2f;
    float showPeriod_ = 0.3f;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Engine::SignalBus> signals_;
    std::shared_ptr<Meta::DailyReward::ChainRewardsCollection> collection_;
    // A plain pointer keeps nothing alive: it is valid only while the chain's owner is, and null
    // means that no chain has been picked.
    const Meta::DailyReward::ChainRewards* chain_ = nullptr;
    Engine::Ref<Meta::DailyReward::FreeRewardAsset> mainTile_;
    Engine::Connection mainClaim_;
    std::vector<Engine::Ref<Meta::DailyReward::FreeRewardAsset>> tiles_;
    // Declared after tiles_, so it is destroyed first, as members go in reverse order of
    // declaration.
    std::vector<Engine::Connection> claims_;
    Engine::Connection closeClick_;
    Engine::Connection countdownEnd_;
    Engine::Color backgroundColor_;
    bool rewardPending_ = false;
    int32_t countRewardsAtOnce_ = 0;
    std::string showReason_ = "tap";
    std::string analyticsResult_ = "close";
    std::shared_ptr<::Bowfolk::PopupAnalyticsSession> analyticsSession_;
};

}  // namespace Bowfolk
