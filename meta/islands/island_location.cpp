/*
 * Puts the island of a land under this component's object and runs the opening of that island's
 * chest. Show turns an index into a template name and asks the loader for it; MakeIsland builds
 * the copy when the template answers, and a version number drops answers to superseded requests.
 * CreditChest can pay a chest ahead, and OpenChest then presents that stored loot. Callbacks given
 * to OpenChest wait in a queue that ChestScreenEnded empties, also when there is no chest to open.
 */
#include "meta/islands/island_location.h"

#include "battle/scene/content_instance.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_opening_ui_actor.h"
#include "economy/chests/island_chest_component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/object_template.h"
#include "framework/ui/content_loader.h"
#include "meta/islands/island.h"
#include "persistence/game_configs/islands_collection.h"

namespace Bowfolk {

// The services may be missing, and the methods that use them test for that. The container is only
// borrowed, so it must outlive any later MakeIsland call.
void IslandLocation::Inject(Engine::Injector& injector) {
    coordinator_ = injector.TryGet<Bowfolk::ChestOpeningCoordinator>();
    uiActor_ = injector.TryGet<Bowfolk::ChestOpeningUIActor>();
    islands_ = injector.TryGet<Islands::IslandsCollection>();
    loader_ = injector.TryGet<Loader::ContentLoader>();
    container_ = &injector.container();
}

// Leaves the chest services as they are: if they were never injected, CreditChest returns false
// and OpenChest goes straight to its callbacks.
void IslandLocation::Use(std::shared_ptr<Islands::IslandsCollection> islands,
                         std::shared_ptr<Loader::ContentLoader> loader, Engine::DiContainer* container) {
    islands_ = std::move(islands);
    loader_ = std::move(loader);
    container_ = container;
}

Bowfolk::IslandChestComponent* IslandLocation::Chest() const {
    Island* island = currentIsland_.Get();
    return island ? island->Chest() : nullptr;
}

Island* IslandLocation::MakeIsland(const std::string& name) {
    const Engine::ObjectTemplate* islandTemplate = loader_ ? loader_->GetTemplateSync(name) : nullptr;
    if (!islandTemplate) {
        Engine::Log::Error("[IslandLocation] No island template '{}'; the place {} shows nothing", name,
                           gameObject().name());
        return nullptr;
    }
    Engine::GameObject* root = InstantiateContent(world(), *islandTemplate, &transform(), container_);
    if (!root) return nullptr;  // the instantiator said why
    Island* island = root->GetComponent<Island>();
    if (!island) {
        Engine::Log::Error("[IslandLocation] The template '{}' carries no island; the place {} shows nothing",
                           name, gameObject().name());
        // Without an Island component nothing would refer to this copy, so it is removed instead
        // of staying in the scene.
        Engine::Destroy(root);
        return nullptr;
    }
    root->transform().SetLocalPosition(Engine::Vector3::zero());
    root->transform().SetLocalRotation(Engine::Quaternion::identity());
    currentIsland_ = island;
    root->SetActive(true);
    return island;
}

Island* IslandLocation::Show(int index, std::function<void(Island&)> onShown) {
    const int count = islands_ ? static_cast<int>(islands_->Islands().size()) : 0;
    // The remainder keeps the sign of the index: with 5 islands, -1 gives -1 and returns here with
    // the shown island untouched, while -5 gives 0 and goes on. The count test also avoids
    // dividing by zero.
    if (count > 0 && index % count < 0) return nullptr;
    if (Island* before = currentIsland_.Get()) before->gameObject().SetActive(false);
    currentIsland_ = nullptr;
    const std::string name = islands_ ? islands_->GetIslandName(index) : std::string();
    currentIslandPrefabName_ = name;
    // Raised before the name is checked, so even a failed request cancels an older load. If
    // Show(3) takes version 1 and Show(4) version 2, the late answer for 3 no longer matches and
    // is dropped.
    const int version = ++requestVersion_;
    pendingName_.clear();
    if (name.empty() || !loader_) {
        Engine::Log::Error("[IslandLocation] No island name for land {}; the place {} shows nothing", index,
                           gameObject().name());
        return nullptr;
    }
    // Only the lands around the current one are preloaded; a place scrolled further back loads
    // its island now and shows it when it arrives.
    if (!loader_->Contains(name))
        Engine::Log::Warning("[IslandLocation] The island '{}' of land {} was not preloaded; loading it now",
                             name, index);
    pendingName_ = name;
    const Engine::Ref<IslandLocation> self(this);
    // A loaded template answers at once, so the island is shown before this returns.
    loader_->Get<const Engine::Json>(
        name, [self, version, name, onShown = std::move(onShown)](const Engine::Json*) {
            IslandLocation* place = self.Get();
            if (!place || place->requestVersion_ != version) return;
            place->pendingName_.clear();
            Island* island = place->MakeIsland(name);
            if (island && onShown) onShown(*island);
        });
    // Cleared above, so this is null unless the load answered within the call and made an island.
    return currentIsland_.Get();
}

bool IslandLocation::CreditChest() {
    Bowfolk::IslandChestComponent* chest = Chest();
    const Bowfolk::ChestSetup* setup = chest ? chest->ChestSetup() : nullptr;
    // The same chest OpenChest would open, or none.
    if (!setup || !coordinator_ || !uiActor_) return false;
    credited_ = CreditedChest{setup->chestType, coordinator_->CreditOnIsland(*setup)};
    return true;
}

void IslandLocation::OpenChest(std::function<void()> callback) {
    // Queued before the checks, so the caller is also called back when there is no chest.
    if (callback) chestOpened_.push_back(std::move(callback));
    Bowfolk::IslandChestComponent* chest = Chest();
    const Bowfolk::ChestSetup* setup = chest ? chest->ChestSetup() : nullptr;
    if (!setup || !coordinator_ || !uiActor_) {
        Engine::Log::Warning("[IslandLocation] The island at {} has no chest to open; going on without it",
                             gameObject().name());
        ChestScreenEnded();
        return;
    }
    const Engine::Ref<IslandLocation> self(this);
    chest->PlayOpenAnimation([self] {
        IslandLocation* place = self.Get();
        if (!place) return;
        // Looked up again because the shown island may have changed while the animation played.
        Bowfolk::IslandChestComponent* opened = place->Chest();
        const Bowfolk::ChestSetup* chestSetup = opened ? opened->ChestSetup() : nullptr;
        if (!place->coordinator_ || !place->uiActor_ || (!chestSetup && !place->credited_)) {
            place->ChestScreenEnded();
            return;
        }
        // Subscribed before the opening starts, so an end signalled during that call is not
        // missed.
        place->chestScreenEnded_ = place->uiActor_->OnEndOpenChest().Subscribe([self] {
            if (IslandLocation* p = self.Get()) p->ChestScreenEnded();
        });
        if (place->credited_) {
            // Paid already: the screen shows what was credited.
            const CreditedChest paid = std::move(*place->credited_);
            // Moving the value out leaves the optional engaged; without the reset the next
            // OpenChest would present this loot again.
            place->credited_.reset();
            place->coordinator_->PresentOpened(paid.type, paid.loot, Bowfolk::ChestOpenSource::Island);
        } else {
            place->coordinator_->StartOpenOnIsland(*chestSetup);
        }
    });
}

void IslandLocation::ChestScreenEnded() {
    chestScreenEnded_.Disconnect();
    std::vector<std::function<void()>> callbacks;
    // Emptied before the calls, so a callback that calls OpenChest adds to a fresh queue and not
    // to the one being walked.
    callbacks.swap(chestOpened_);
    for (auto& callback : callbacks)
        if (callback) callback();
}

void IslandLocation::OnDestroy() {
    chestScreenEnded_.Disconnect();
    if (loader_ && !currentIslandPrefabName_.empty()) loader_->Unload(currentIslandPrefabName_);
}

}  // namespace Bowfolk
