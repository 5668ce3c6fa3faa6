#pragma once
#include <cstdint>
#include <memory>

#include "economy/free_rewards/reward_type.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"

namespace Bowfolk {
class ChestOpeningCoordinator;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
class UINode;
}  // namespace Thornvale::UI
namespace Thornvale::Wallet {
class CurrencyDataCollection;
class CurrencyFactory;
class ICurrencyType;
class IWallet;
}  // namespace Thornvale::Wallet
namespace Thornvale::Bowfolk::UI {
class RewardParticles;
}

namespace Meta::DailyReward {

class FreeRewardAsset;

// Pays a claimed tile of the free daily reward popup: a currency amount is credited at once and
// flies from the tile to its counter under a "+amount" pop-up; a chest is opened through the
// chest coordinator, which credits it and shows the chest screen.
class FreeDailyRewardConsumer final : public Engine::Component {
    BOWFOLK_COMPONENT(FreeDailyRewardConsumer)

public:
    void Inject(Engine::Injector& injector) override;

    // Pays the tile's reward; nothing for a tile without one.
    void ConsumeReward(FreeRewardAsset& tile);

    // The amount of the last currency payout.
    int32_t rewardValue() const { return _rewardValue; }
    Engine::Text* rewardText() const { return rewardText_.Get(); }
    // The running text pop-up (inactive when none runs).
    const Engine::Sequence& textSequence() const { return textSequence_; }

    std::shared_ptr<::Bowfolk::ChestOpeningCoordinator> ChestOpeningCoordinator;
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> CurrencyDataCollection;
    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> CurrencyFactory;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticles> RewardParticles;

    void Visit(Engine::FieldVisitor& v) override;

private:
    void ConsumeCurrency(const Rewards::CurrencyReward& reward, const Engine::Vector3& from);
    void ConsumeChest(const Rewards::ChestReward& reward);
    // Credits the amount and refreshes the counter and the menu.
    void Finish(const Thornvale::Wallet::ICurrencyType& currency, Thornvale::UI::UINode* node);
    void ShowRewardText(const Engine::Vector3& at);
    void RefreshMenu() const;
    Thornvale::UI::UIController* Controller() const;

    Engine::Ref<Engine::Text> rewardText_;
    float startScale_ = 0.5f;
    float scaleTime_ = 0.3f;
    float moveYValue_ = 100.0f;
    float moveTime_ = 2.0f;
    float fadeTime_ = 2.0f;
    Engine::Ref<Engine::GameObject> currencyParticle_;

    int32_t _rewardValue = 0;
    Engine::Sequence textSequence_;
};

}  // namespace Meta::DailyReward
