#pragma once
#include "engine/core/event.h"
#include "engine/math/vector3.h"

namespace Bowfolk {

// The battle's Level as the units, their abilities and the explosions reach it: its start, the
// slow motion and the camera moves they ask for. The Level implements it, and the battle scene
// binds the Level as this too.
class IBattleLevel {
public:
    virtual ~IBattleLevel() = default;
    // Raised when play starts (the Level's OnLevelStarted).
    virtual Engine::Event<>& LevelStarted() = 0;
    virtual void SlowMotion(float time) = 0;
    virtual void ShakeCamera(float power) = 0;
    virtual void LookAtEnemy() = 0;
    virtual void LookAtPlayer() = 0;
    virtual Engine::Vector3 GetEnemyPoint() const = 0;
};

}  // namespace Bowfolk
