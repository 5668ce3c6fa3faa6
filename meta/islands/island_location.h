#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/chests/chest_setup.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
}
namespace Bowfolk {
class ChestOpeningCoordinator;
class ChestOpeningUIActor;
class IslandChestComponent;
}  // namespace Bowfolk
namespace Bowfolk::Loader {
class ContentLoader;
}

namespace Bowfolk::Islands {
class IslandsCollection;
}

namespace Bowfolk {

class Island;

// One of the map's three places: it shows the island of a land (a copy of that land's island
// template, made under it) and opens that island's chest.
class IslandLocation final : public Engine::Component {
    BOWFOLK_COMPONENT(IslandLocation)

public:
    void Inject(Engine::Injector& injector) override;

    // Shows the island of land `index` here, hiding the one shown before; none for an index that
    // wraps to a negative place. A template not loaded yet is loaded now and shown once it arrives
    // (one warning); a name without a template is one error line and shows nothing.
    // `onShown` runs for the island when it is shown, at once or on arrival. Returns the island
    // shown now, if any.
    Island* Show(int index, std::function<void(Island&)> onShown = {});
    // Rolls the shown island's chest and credits its loot now, showing nothing yet, so the loot
    // is paid in the step of whatever it belongs with; false, with nothing credited, when there is
    // no chest to open. The next OpenChest shows that loot instead of opening the chest again.
    bool CreditChest();
    // Plays the chest's open animation, opens the chest (its loot credited unless CreditChest
    // credited it already, the chest screen shown) and calls back once that screen has closed.
    void OpenChest(std::function<void()> callback);

    Island* currentIsland() const { return currentIsland_.Get(); }
    const std::string& currentIslandPrefabName() const { return currentIslandPrefabName_; }
    // The island being loaded on demand for this place, if any.
    const std::string& pendingIslandName() const { return pendingName_; }
    // Callbacks waiting for the chest opening to end.
    size_t chestOpenedCallbacks() const { return chestOpened_.size(); }
    Bowfolk::IslandChestComponent* Chest() const;

    // For places made outside a container.
    void Use(std::shared_ptr<Islands::IslandsCollection> islands,
             std::shared_ptr<Loader::ContentLoader> loader, Engine::DiContainer* container);

protected:
    void OnDestroy() override;

private:
    Island* MakeIsland(const std::string& name);
    void ChestScreenEnded();

    std::shared_ptr<Bowfolk::ChestOpeningCoordinator> coordinator_;
    std::shared_ptr<Bowfolk::ChestOpeningUIActor> uiActor_;
    std::shared_ptr<Islands::IslandsCollection> islands_;
    std::shared_ptr<Loader::ContentLoader> loader_;
    Engine::DiContainer* container_ = nullptr;
    Engine::Ref<Island> currentIsland_;
    std::string currentIslandPrefabName_;
    // The latest on-demand load; an older one that arrives late is not shown.
    std::string pendingName_;
    int requestVersion_ = 0;
    std::vector<std::function<void()>> chestOpened_;
    // What CreditChest paid, waiting for OpenChest to show it.
    struct CreditedChest {
        Bowfolk::ChestType type;
        Bowfolk::LootResult loot;
    };
    std::optional<CreditedChest> credited_;
    Engine::Connection chestScreenEnded_;
};

}  // namespace Bowfolk
