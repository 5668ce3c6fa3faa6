#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Bowfolk {
class LevelContent;

// Keeps the player's live castle under "[PlayerCastle]", which survives scene loads, so the next
// battle scene reuses it; entering the islands map destroys it.
class PlayerCastleHolder final : public Engine::IInitializable {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus);

    void Initialize() override;

    // Takes a live castle content: it moves under Parent, keeping its world pose.
    void SetContent(LevelContent* content);
    // Destroys the held castle; nothing when none is held.
    void CleanUp();

    LevelContent* Content() const { return content_.Get(); }
    Engine::GameObject* Parent() const { return parent_.Get(); }

private:
    Engine::World* world_ = nullptr;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::Ref<LevelContent> content_;
    Engine::Ref<Engine::GameObject> parent_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace Bowfolk
