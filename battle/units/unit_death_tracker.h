#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

class Unit;

// Turns the death of the enemy unit on its object into one UnitKilled signal carrying the gold
// of the kill: multiplier x (bonusReward + rewardMoney) x doubleMultiplier.
class UnitDeathTracker final : public Engine::Component {
    BOWFOLK_COMPONENT(UnitDeathTracker)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void SetSignalBus(std::shared_ptr<Engine::SignalBus> bus) { signalBus_ = std::move(bus); }

    void SetMultiplier(int32_t multiplier) { multiplier_ = multiplier; }
    void SetKillBonus(int32_t bonus) { bonusReward_ = bonus; }
    void DoubleReward() { doubleMultiplier_ = 2; }
    int32_t RewardMoney() const { return multiplier_ * (bonusReward_ + rewardMoney_) * doubleMultiplier_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnitDead();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    int32_t rewardMoney_ = 5;
    Engine::Ref<Unit> unit_;
    int32_t multiplier_ = 1;
    int32_t bonusReward_ = 0;
    int32_t doubleMultiplier_ = 1;
    Engine::Connection deadConnection_;
};

}  // namespace Bowfolk
