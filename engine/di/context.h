#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {

// A container with its start-up and its per-frame life. Run: installers in order, eager
// objects, (scene contexts) the scene's objects injected and given their Awake, then
// IInitializable::Initialize in binding order, then ITickable/IFixedTickable/ILateTickable every
// frame. Dispose: ticking stops and the container disposes what it made, newest first.
// Composition errors (DiException) and failures in installers or Initialize leave Run; a failing
// tick is logged and the others still run.
class Context {
public:
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    DiContainer& container() const { return *container_; }
    World& world() const { return *world_; }

    // An installer someone else owns (a scene component), run in the order added.
    void AddInstaller(Installer& installer);
    void AddInstaller(std::unique_ptr<Installer> installer);
    template <typename T, typename... Args>
    T& AddInstaller(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AddInstaller(std::unique_ptr<Installer>(std::move(owned)));
        return ref;
    }

    void Run();
    bool isRunning() const { return running_; }
    void Dispose();
    bool isDisposed() const { return disposed_; }

protected:
    Context(World& world, DiContainer* parent);

    // Steps of Run that scene contexts fill in.
    virtual void BeforeInstall() {}
    virtual void InjectSceneObjects() {}

private:
    void StartTicking();

    World* world_;
    std::unique_ptr<DiContainer> container_;
    std::vector<Installer*> installers_;
    std::vector<std::unique_ptr<Installer>> ownedInstallers_;
    std::vector<std::shared_ptr<ITickable>> tickables_;
    std::vector<std::shared_ptr<IFixedTickable>> fixedTickables_;
    std::vector<std::shared_ptr<ILateTickable>> lateTickables_;
    Connection tickHook_;
    Connection fixedTickHook_;
    Connection lateTickHook_;
    bool running_ = false;
    bool disposed_ = false;
};

}  // namespace Engine
