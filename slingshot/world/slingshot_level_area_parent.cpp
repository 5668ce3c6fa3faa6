/*
 * Builds one level area at a time: the level number picks a template name from a collection loaded
 * on first need, and the template is instantiated asleep, checked, injected and then woken.
 * CreateLevel clears the previous area before anything can fail, so a false return leaves no
 * level. A container must have come through Inject or Use before the call.
 */
#include "slingshot/world/slingshot_level_area_parent.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/template_instantiator.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json_reader.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"

namespace SlingshotGame {

// The container is held as a plain pointer, not owned, and must stay alive as long as levels are
// created.
void SlingshotLevelAreaParent::Inject(Engine::Injector& injector) {
    Instantiator_ = &injector.container();
    MonoProvided::Inject(injector);
}

void SlingshotLevelAreaParent::Use(Engine::DiContainer* instantiator,
                                   std::shared_ptr<const SlingshotLevelAreaCollection> collection) {
    Instantiator_ = instantiator;
    collection_ = std::move(collection);
    // Marks even a null collection as loaded, so CreateLevel reports it missing instead of reading
    // the asset.
    collectionLoaded_ = true;
}

void SlingshotLevelAreaParent::LoadCollection() {
    if (collectionLoaded_) return;
    // Set before the read, so a missing asset is looked up once and not again on each CreateLevel.
    collectionLoaded_ = true;
    if (levelsCollection_.empty()) return;
    const Engine::JsonAsset asset =
        world().GetOrCreateSystem<Engine::AssetStore>().ReadJson(levelsCollection_);
    if (!asset) return;
    auto collection = std::make_shared<SlingshotLevelAreaCollection>();
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    collection->Visit(reader);
    collection_ = std::move(collection);
}

bool SlingshotLevelAreaParent::CreateLevel(int levelNumber) {
    CleanUp();
    LoadCollection();
    const std::string* templateName = collection_ ? collection_->GetLevel(levelNumber) : nullptr;
    if (!templateName) {
        Engine::Log::Error(
            "[SlingshotLevelAreaParent] The level area collection '{}' is {}; no level is built",
            levelsCollection_, collection_ ? "empty" : "missing");
        return false;
    }
    // Used just for the error texts below; GetLevel has already picked the name with the same
    // clamp and wrap.
    const int index = collection_->IndexOf(levelNumber);
    if (!Instantiator_) {
        Engine::Log::Error("[SlingshotLevelAreaParent] No container to build the level area '{}' (index {})",
                           *templateName, index);
        return false;
    }
    // Built with its lifecycle held back, so a template that is no level area never wakes.
    auto instantiator = Instantiator_->Resolve<Engine::ITemplateInstantiator>();
    Engine::TemplateInstanceOptions options;
    options.parent = &transform();
    options.deferLifecycle = true;
    Engine::GameObject* root = instantiator->InstantiateTemplate(*templateName, options);
    if (!root) return false;  // the instantiator said why
    SlingshotLevelArea* area = root->GetComponent<SlingshotLevelArea>();
    if (!area || !area->IsComplete()) {
        Engine::Log::Error(
            "[SlingshotLevelAreaParent] The level area '{}' (index {}) {}; no level is built", *templateName,
            index, area ? "leaves Start, Finish or Stuntman unset" : "has no SlingshotLevelArea on its root");
        world().DestroyImmediate(root);
        return false;
    }
    const int count = static_cast<int>(collection_->Levels.size());
    // The integer quotient counts full passes through the list: with 5 templates, level 5 gives 0,
    // level 6 gives 1 and level 12 gives 2. The count can't be zero here, since an empty list gave
    // no template name above.
    area->SetAnalytics(root->name(), (std::max(levelNumber, 1) - 1) / count);
    // Injection comes before the release, so components have their services when their lifecycle
    // starts.
    Instantiator_->InjectGameObject(*root);
    world().ReleaseLifecycle(*root);
    // Stored after the release, so Level() still returns null to code that runs during it.
    level_ = area;
    return true;
}

void SlingshotLevelAreaParent::CleanUp() {
    if (SlingshotLevelArea* area = level_.Get()) Engine::Destroy(&area->gameObject());
    level_ = nullptr;
}

ISlingshotLevelArea* SlingshotLevelAreaParent::LiveArea() const {
    return level_.Get();
}

SlingshotLevelArea* SlingshotLevelAreaParent::Level() const {
    return level_.Get();
}

void SlingshotLevelAreaParent::Visit(Engine::FieldVisitor& v) {
    v.Field("levelsCollection", levelsCollection_);
}

}  // namespace SlingshotGame
