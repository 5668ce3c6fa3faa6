#pragma once
#include <memory>
#include <string>

#include "economy/contracts/i_reward_availability.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/i_reward_screens.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "services/ads_analytics/contracts/i_ad_capping.h"
#include "services/ads_analytics/contracts/i_ads_info_provider.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk::Davizer {

// How one rewarded action was paid.
enum class Result : int32_t { UseDavizer = 0, Watched = 1, Closed = 2 };

constexpr bool ShouldReceiveReward(Result result) {
    return result != Result::Closed;
}

// The screen keys of the popup rule.
struct RewardScreenKeys {
    static constexpr std::string_view Menu = "UIMenuScreen";
    static constexpr std::string_view NewSkinPopup = "UIGetNewSkin";
    static constexpr std::string_view Hero = "UIHeroScreen";
    static constexpr std::string_view Shop = "UIShopScreen";
};

// The rule in front of every rewarded advertisement: a Davizer held is spent instead of an
// advertisement; otherwise the get-Davizer popup may be offered once (on the menu, hero or shop
// screen) before the advertisement is shown.
class IRewardService : public Thornvale::UI::IRewardAvailability {
public:
    virtual Engine::Task<Result> TryGetReward(std::string adUnitId) = 0;
    virtual bool IsRewardAvailable(const std::string& adUnitId) const = 0;
    virtual bool IsRewardCapped(const std::string& adUnitId) const = 0;
};

// The rewarded-action service.
class RewardService final : public IRewardService, public std::enable_shared_from_this<RewardService> {
public:
    RewardService(std::shared_ptr<Thornvale::Wallet::IWallet> wallet, std::shared_ptr<IAdvertiser> advertiser,
                  std::shared_ptr<IAdCapping> capping, std::shared_ptr<IAdsInfoProvider> adsInfo,
                  std::shared_ptr<IRewardScreens> screens);
    explicit RewardService(Engine::Injector& injector);

    Engine::Task<Result> TryGetReward(std::string adUnitId) override;
    bool IsRewardAvailable(const std::string& adUnitId) const override;
    bool IsRewardCapped(const std::string& adUnitId) const override;
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource source) const override;
    Engine::Event<>& Updated() override { return updated_; }

    bool popupShown() const { return skippitsPopupIsShown_; }

private:
    static Engine::Task<Result> Run(std::shared_ptr<RewardService> self, std::string placement);
    bool HoldsDavizer() const;
    bool PopupWanted() const;
    void Subscribe();

    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<IAdCapping> capping_;
    std::shared_ptr<IAdsInfoProvider> adsInfo_;
    std::shared_ptr<IRewardScreens> screens_;
    bool skippitsPopupIsShown_ = false;
    Engine::Event<> updated_;
    Engine::Connection walletUpdated_, availabilityChanged_;
};

}  // namespace Bowfolk::Davizer
