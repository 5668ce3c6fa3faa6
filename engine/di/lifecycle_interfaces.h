#pragma once

// The interfaces a context drives. A class takes part by being bound under them, e.g.
// Bind<IInitializable, ITickable, Spawner>().To<Spawner>().AsSingle().
namespace Engine {

// Called once after the context has made its eager objects and injected its scene, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called every frame after the components' Update.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Called on every fixed step, before the physics step.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

// Called every frame after the components' LateUpdate.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

// Called when the container that made the object is disposed, newest object first.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Engine
