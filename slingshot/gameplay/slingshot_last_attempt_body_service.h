#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class DiContainer;
class GameObject;
class Injector;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProgressService;
class ISlingshotLevelProvider;
class SlingshotGameSettings;

// Puts the statue of the last attempt into every freshly built level it was made on: a copy of
// the statue template under the level object, shown only once it took the saved outfit and pose.
class SlingshotLastAttemptBodyService final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* kPrefabMissing = "Slingshot last attempt body prefab is not configured.";
    static constexpr const char* kPrefabActive = "Slingshot body prefab must be saved inactive.";

    struct Services {
        Engine::SignalBus* Signals = nullptr;
        std::shared_ptr<ISlingshotLevelProgressService> Progress;
        std::shared_ptr<ISlingshotLevelProvider> Levels;
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParent;
        std::shared_ptr<const SlingshotGameSettings> Settings;
        // Makes and injects the statue copies.
        Engine::DiContainer* Container = nullptr;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }
    void Initialize() override;
    void Dispose() override;

    // On every SlingshotLevelCreated: the statue when the last attempt was made on this level; a
    // statue of an earlier build that still stands is replaced.
    void Restore();
    // The statue now shown; null when there is none.
    Engine::GameObject* Statue() const { return statue_.Get(); }

private:
    Services s_;
    Engine::Ref<Engine::GameObject> statue_;
    std::vector<Engine::Connection> subscriptions_;
};

// Binds the service into the slingshot scene's container.
void BindSlingshotLastAttemptBodyService(Engine::DiContainer& container);

}  // namespace SlingshotGame
