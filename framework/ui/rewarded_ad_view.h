#pragma once
#include <memory>
#include <string>

#include "economy/contracts/i_currency_balances.h"
#include "economy/contracts/i_reward_availability.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"

namespace Thornvale::UI {

// The icon of a rewarded-action button: the ad picture, or the Davizer picture while a Davizer
// reward is available (the Davizer is spent instead of watching an ad).
class RewardedAdView : public Engine::Component {
    BOWFOLK_COMPONENT(RewardedAdView)

public:
    static constexpr std::string_view kDavizerCurrency = "Davizer";

    void Inject(Engine::Injector& injector) override;
    // Turns icon updating on or off; turning it on refreshes the icon at once.
    void SetUpdateView(bool needUpdate);
    void UpdateView();

    void SetServices(std::shared_ptr<IRewardAvailability> rewards,
                     std::shared_ptr<ICurrencyBalances> currencies) {
        RewardService = std::move(rewards);
        CurrencyData = std::move(currencies);
    }
    void SetIcon(Engine::Image* icon) { icon_ = icon; }
    void SetDefaultSprite(std::string sprite) { defaultSprite_ = std::move(sprite); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<IRewardAvailability> RewardService;
    std::shared_ptr<ICurrencyBalances> CurrencyData;
    Engine::Ref<Engine::Image> icon_;
    std::string defaultSprite_;
    std::string davizerSprite_;
    bool needUpdateView_ = true;
    Engine::Connection updatedListener_;
};

}  // namespace Thornvale::UI
