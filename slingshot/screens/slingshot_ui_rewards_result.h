#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

class SlingshotPrizesService;

// The row of what the attempt collected, from the prizes service's snapshot: the ordinary
// rewards first, then the prizes with their bonus badge; popped in one by one on the result.
class SlingshotUIRewardsResult final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUIRewardsResult)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void Use(std::shared_ptr<SlingshotPrizesService> prizes, Engine::DiContainer* factory) {
        Prizes_ = std::move(prizes);
        factory_ = factory;
    }

    int RewardCount() const { return static_cast<int>(rewardTargets_.size()); }
    void EnsureBuilt();
    void PrepareAnimation();
    Engine::Sequence CreateRevealSequence(float duration, float stagger);

    const std::vector<Engine::Ref<Engine::Transform>>& rewardTargets() const { return rewardTargets_; }

protected:
    void Start() override { EnsureBuilt(); }

private:
    void AddEntries(bool bonus);

    std::shared_ptr<SlingshotPrizesService> Prizes_;
    Engine::DiContainer* factory_ = nullptr;
    std::string entryTemplate_ = "UI/Screens/Widget_SlingshotPrizeReward";
    Engine::Ref<Engine::Transform> rewardsContainer_;
    bool hideSlingshotCoins_ = false;
    std::vector<Engine::Ref<Engine::Transform>> rewardTargets_;
    std::vector<Engine::Vector3> rewardScales_;
    bool built_ = false;
};

}  // namespace SlingshotGame
