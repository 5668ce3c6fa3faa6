#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "collection/contracts/i_statues_manager.h"
#include "collection/gods/god_level_access.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/math/vector3.h"

namespace Engine {
class DiContainer;
class World;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Bowfolk {
class Castle;
class Level;
class PlayerController;

class GodPerkRuntime;
class GodsShop;
class IStatueSpawnPoint;
class Statue;
class StatuesSettings;

// Keeps the selected god on the player's castle: shows its god module and statue, re-applies
// its perks at level set-up, on castle upgrades and from the gods screen, and takes both away
// again when the choice changes. An upgrade since the last application makes the next one play
// the units' spawn effects.
class StatuesManager final : public IStatuesManager,
                             public Engine::IInitializable,
                             public Engine::IDisposable {
public:
    struct Services {
        std::shared_ptr<StatuesSettings> settings;
        PlayerController* player = nullptr;
        // Makes the statue (injected); without one a plain template copy.
        Engine::DiContainer* instantiator = nullptr;
        Engine::World* world = nullptr;
        std::shared_ptr<GodsCollectionInstance> gods;
        std::shared_ptr<GodLevelAccess> levels;
        std::shared_ptr<GodPerkRuntime> runtime;
        std::shared_ptr<GodsShop> shop;
        Level* level = nullptr;
        std::shared_ptr<Thornvale::Core::IProvider<IStatueSpawnPoint>> spawnPoint;
        // The land's statue base template when there is no level, and the player's castle when
        // there is no player controller (benchmarks).
        std::string statueBase;
        Castle* castle = nullptr;
    };

    StatuesManager() = default;
    explicit StatuesManager(Services services) : services_(std::move(services)) {}
    void Inject(Engine::Injector& injector);

    void Initialize() override;
    void Dispose() override;

    void TrySetupStatue(bool changeGod, bool showUnitsSpawnVfx) override;
    void RequestStatueChange() override;
    void UpdateStatuePosition() override;
    // Removes the statue and the perks; hides the god module when no god is selected.
    void DestroyStatue();
    // Only marks that the next application plays spawn effects.
    void RequestUpdateAbility();

    Statue* CurrentStatue() const { return currentStatue_.Get(); }
    int32_t CurrentStatueIndex() const { return currentStatueIndex_; }
    Engine::Vector3 StatueOffset() const;

private:
    Castle* PlayerCastle() const;
    // The god module's skin, put on it once (castle contents are shared with the battle's own
    // tests, so the skin is not authored in them).
    void DressGodModule(Castle& castle);
    void CreateStatue(const std::string& statueTemplate, bool showVFX);
    std::string StatueBaseTemplate() const;

    Services services_;
    Engine::Ref<Statue> currentStatue_;
    int32_t currentStatueIndex_ = -1;
    bool needUpdateAbility_ = false;
    Engine::Connection upgraded_;
};

}  // namespace Bowfolk
