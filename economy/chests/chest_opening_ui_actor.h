#pragma once
#include <memory>

#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/open_chest_screen_base.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/routines/task.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// A scene's link from chest openings to the chest-opening screen: on every opening it adds a
// new screen, hands it what was credited, and raises OnEndOpenChest once that screen has closed.
class ChestOpeningUIActor final : public Engine::IInitializable,
                                  public Engine::IDisposable,
                                  public std::enable_shared_from_this<ChestOpeningUIActor> {
public:
    using Controllers = Thornvale::Core::IProvider<Thornvale::UI::UIController>;

    ChestOpeningUIActor(std::shared_ptr<ChestOpeningCoordinator> coordinator,
                        std::shared_ptr<Controllers> controllers);
    explicit ChestOpeningUIActor(Engine::Injector& injector);

    void Initialize() override;
    void Dispose() override;

    Engine::Event<>& OnEndOpenChest() { return endOpenChest_; }
    // The chest-opening screen this actor opened last, while it is open.
    OpenChestScreenBase* openChestScreen() const { return openChestScreen_.Get(); }

private:
    static Engine::Task<void> OpenScreen(std::shared_ptr<ChestOpeningUIActor> self, ChestType type,
                                         LootResult loot, ChestOpenSource source);
    void OnScreenClosed();

    std::shared_ptr<ChestOpeningCoordinator> coordinator_;
    std::shared_ptr<Controllers> controllers_;
    Engine::Connection startOpen_;
    Engine::Connection screenClosed_;
    Engine::Ref<OpenChestScreenBase> openChestScreen_;
    Engine::Event<> endOpenChest_;
    bool disposed_ = false;
};

// Binds the actor in a scene's container with its initialise and dispose interfaces (and as
// itself when asSelf, for a scene that waits for the end of the screen).
void BindChestOpeningUIActor(Engine::DiContainer& container, bool asSelf);

}  // namespace Bowfolk
