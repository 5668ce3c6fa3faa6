#pragma once

namespace Engine {
class GameObject;
}

namespace Bowfolk {

// The scene object the god statue is made under; the battle only switches it on and off.
class IStatueSpawnPoint {
public:
    virtual ~IStatueSpawnPoint() = default;
    virtual Engine::GameObject& Object() = 0;
};

}  // namespace Bowfolk
