#pragma once
#include "engine/core/event.h"

namespace Bowfolk::SideControllers {

// The battle's two power figures that the menu shows: the player's, summed by the player's
// side, and the enemy's, set by the enemy's balance step.
class PowerData {
public:
    float PlayerPower = 0.0f;

    float EnemyPower() const { return enemyPower_; }
    // Raises OnEnemyPowerChanged with the new value.
    void SetEnemyPower(float value) {
        enemyPower_ = value;
        OnEnemyPowerChanged.Invoke(value);
    }

    Engine::Event<float> OnEnemyPowerChanged;

private:
    float enemyPower_ = 0.0f;
};

}  // namespace Bowfolk::SideControllers
