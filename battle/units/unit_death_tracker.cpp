/*
 * Listens for the death of the unit on its own object and fires the kill's reward on the signal
 * bus. Awake subscribes, OnUnitDead pays and OnDestroy drops the connection; the bus has to be
 * supplied before the unit dies.
 */
#include "battle/units/unit_death_tracker.h"

#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/game/neighbour_signals.h"

namespace Bowfolk {

void UnitDeathTracker::Inject(Engine::Injector& injector) {
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void UnitDeathTracker::Visit(Engine::FieldVisitor& v) {
    v.Field("rewardMoney", rewardMoney_);
}

void UnitDeathTracker::Awake() {
    unit_ = gameObject().GetComponent<Unit>();
    if (Unit* unit = unit_.Get())
        deadConnection_ = unit->OnDead().Subscribe([this] { OnUnitDead(); });
    else
        Engine::Log::Error("[UnitDeathTracker] '{}' has no unit to track", gameObject().name());
}

// The handler captures this, so the subscription must not outlive the tracker.
void UnitDeathTracker::OnDestroy() {
    deadConnection_ = {};
}

void UnitDeathTracker::OnUnitDead() {
    if (!signalBus_) {
        Engine::Log::Error("[UnitDeathTracker] '{}' died with no signal bus; its {} gold is not paid",
                           gameObject().name(), RewardMoney());
        return;
    }
    // The reward is computed at death, so changes made until then count: multiplier 3, bonus 2,
    // base 5 and a doubling give 3 x (2 + 5) x 2 = 42.
    signalBus_->Fire(UnitKilled(RewardMoney()));
}

}  // namespace Bowfolk
