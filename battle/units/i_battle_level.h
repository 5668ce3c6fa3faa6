#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector3.h"

namespace Bowfolk {

// The battle's Level as the units, their abilities, the explosions and the sides reach it: its
// start, the slow motion and the camera moves they ask for, and the level's place in its pack. The Level
// implements it, and the battle scene binds the Level as this too.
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

    virtual int LevelId() const = 0;
    virtual int LevelInPack() const = 0;
    virtual int PackId() const = 0;
    // The enemy castles' content ids of the level's pack, one per level; null without packs.
    virtual const std::vector<std::string>* EnemyCastles() const = 0;
};

}  // namespace Bowfolk
