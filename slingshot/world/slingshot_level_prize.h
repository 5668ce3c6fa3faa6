#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "slingshot/world/level_saveable.h"
#include "slingshot/world/slingshot_level_prize_state.h"

namespace Engine {
class SpriteRenderer;
}
namespace Thornvale::Wallet {
class CurrencyFactory;
class IBackpack;
}  // namespace Thornvale::Wallet

namespace SlingshotGame {

class ISlingshotAttemptRewards;
class ISlingshotUpgradesService;
class SlingshotGameSettings;
class SlingshotLevelPrizeCollector;

// A pickup along a level's track: the character's first touch pays its amount into the attempt's
// backpack, hides it and flies its picture onto the character. It stays collected for its level
// number, but only once the attempt's rewards reached the wallet: until then it saves as not
// collected, so a run that ends before paying (a kill, an attempt left in flight) shows it again.
class SlingshotLevelPrize final : public LevelSaveable<SlingshotLevelPrizeState> {
    BOWFOLK_COMPONENT(SlingshotLevelPrize)

public:
    static constexpr const char* kCoinCurrency = "SlingshotCoin";
    static constexpr const char* kSource = "slingshot_level_prize";

    struct Services {
        std::shared_ptr<Thornvale::Wallet::IBackpack> Backpack;
        std::shared_ptr<ISlingshotUpgradesService> Upgrades;
        std::shared_ptr<SlingshotGameSettings> Settings;
        std::shared_ptr<Thornvale::Wallet::CurrencyFactory> Currencies;
        std::shared_ptr<ISlingshotAttemptRewards> AttemptRewards;
    };

    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(Services services);

    // Pays and hides the prize once; the collector, when given, gets the flying picture.
    void Collect(SlingshotLevelPrizeCollector* collector);
    void Collect() { Collect(nullptr); }

    std::unique_ptr<SlingshotLevelPrizeState> Serialize() override;
    void Deserialize(const SlingshotLevelPrizeState& state) override;

    bool Collected() const { return Collected_; }
    // Collected, with its payment still waiting in the backpack.
    bool PaymentPending() const { return paymentPending_; }
    const std::string& Currency() const { return Currency_; }
    void SetCurrency(std::string currency) { Currency_ = std::move(currency); }
    void SetAmount(int amount) { Amount_ = amount; }
    void SetUpgradeCount(float count) { UpgradeCount_ = count; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override { settled_ = {}; }

private:
    // What the prize pays now; false (after one error line) when it can not be priced.
    bool TryComputeAmount(int& amount) const;
    void ApplyState();
    void PlayFeedback(SlingshotLevelPrizeCollector& collector);
    void OnRewardsSettled();

    Services s_;
    std::string Currency_ = kCoinCurrency;
    int Amount_ = 0;
    float UpgradeCount_ = 1.0f;
    bool Collected_ = false;
    bool paymentPending_ = false;
    std::string pickupFeedback_;
    Engine::Ref<Engine::SpriteRenderer> prizeView_;
    Engine::Connection settled_;
};

}  // namespace SlingshotGame
