#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/free_rewards/chain_rewards_collection.h"
#include "economy/free_rewards/free_reward_asset.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/simple_progressbar.h"
#include "framework/ui/ui_popup_screen.h"

namespace Bowfolk {
class IPopupAnalytics;
class PopupAnalyticsSession;
namespace Davizer {
class IRewardService;
}
}  // namespace Bowfolk
namespace Thornvale::Bowfolk::Save {
class AdDailyRewardSave;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Meta::DailyReward {
class FreeDailyRewardConsumer;
class FreeRewardAssetFactory;
}  // namespace Meta::DailyReward

namespace Bowfolk {

// The free daily reward popup: the chain of the saved chain index as tiles (claimed below the
// saved tile, active at it, inactive above), the main reward that enough claims unlock, and
// the claims' progress. The first tile of a chain is free; the others are paid for with the
// rewarded action "daily_reward".
class DailyRewardScreen final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(DailyRewardScreen)

public:
    static constexpr std::string_view kAddressableKey = "DailyRewardScreen";
    static constexpr std::string_view kRewardPlacement = "daily_reward";
    static constexpr std::string_view kPopupId = "free_daily_reward";

    void Inject(Engine::Injector& injector) override;
    // The show reason the popup's analytics report.
    void SetupAnalytics(std::string showReason);

    Meta::DailyReward::FreeRewardAsset* mainTile() const { return mainTile_.Get(); }
    std::vector<Meta::DailyReward::FreeRewardAsset*> tiles() const;
    bool rewardPending() const { return rewardPending_; }
    const std::string& showReason() const { return showReason_; }

    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Meta::DailyReward::ChainRewardsCollection>> Chains;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdDailyRewardSave> SaveData;
    std::shared_ptr<Meta::DailyReward::FreeRewardAssetFactory> Factory;
    std::shared_ptr<::Bowfolk::Davizer::IRewardService> RewardService;
    std::shared_ptr<::Bowfolk::IPopupAnalytics> Analytics;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    void OnStartClose() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void RefreshStates();
    void OnClaim(Meta::DailyReward::FreeRewardAsset* tile);
    Engine::Task<void> ClaimWithRewardedAction(Engine::Ref<Meta::DailyReward::FreeRewardAsset> tile);
    void Pay(Meta::DailyReward::FreeRewardAsset& tile);
    int32_t TileIndex() const;
    int32_t UnlockValue() const;

    // Template references.
    Engine::Ref<Engine::Transform> mainRewardParent_;
    Engine::Ref<Engine::Transform> rewardsParent_;
    std::string rewardAssetPrefab_;
    std::string mainRewardAssetPrefab_;
    Engine::Ref<Thornvale::UI::SimpleProgressbar> progressBar_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Meta::DailyReward::FreeDailyRewardConsumer> consumer_;

    std::shared_ptr<Meta::DailyReward::ChainRewardsCollection> collection_;
    const Meta::DailyReward::ChainRewards* chain_ = nullptr;
    Engine::Ref<Meta::DailyReward::FreeRewardAsset> mainTile_;
    std::vector<Engine::Ref<Meta::DailyReward::FreeRewardAsset>> tiles_;
    std::vector<Engine::Connection> claims_;
    Engine::Connection closeClick_;
    bool built_ = false;
    bool chainCompleted_ = false;
    bool rewardPending_ = false;
    std::string showReason_;
    std::shared_ptr<::Bowfolk::PopupAnalyticsSession> analyticsSession_;
};

}  // namespace Bowfolk
