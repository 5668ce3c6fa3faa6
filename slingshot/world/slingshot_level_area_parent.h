#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

class SlingshotLevelArea;
class SlingshotLevelAreaCollection;

// Holds the slingshot scene's one live level area and builds the area of a level number from
// the collection, as its own child, through the scene's container so the area is injected. It
// registers itself for the lazy provider, since the services that reach it outlive the scene.
class SlingshotLevelAreaParent final
    : public Thornvale::Core::MonoProvided<SlingshotLevelAreaParent, ISlingshotLevelAreaParent>,
      public ISlingshotLevelAreaParent {
    BOWFOLK_COMPONENT(SlingshotLevelAreaParent)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container (tests): the maker of areas and the collection.
    void Use(Engine::DiContainer* instantiator,
             std::shared_ptr<const SlingshotLevelAreaCollection> collection);

    bool CreateLevel(int levelNumber) override;
    void CleanUp() override;
    SlingshotLevelArea* Level() const override;
    ISlingshotLevelArea* LiveArea() const override;

    void Visit(Engine::FieldVisitor& v) override;

private:
    void LoadCollection();

    Engine::DiContainer* Instantiator_ = nullptr;
    // The collection's asset name as the scene sets it.
    std::string levelsCollection_ = "Settings/SlingshotLevelAreaCollection";
    std::shared_ptr<const SlingshotLevelAreaCollection> collection_;
    bool collectionLoaded_ = false;
    Engine::Ref<SlingshotLevelArea> level_;
};

}  // namespace SlingshotGame
