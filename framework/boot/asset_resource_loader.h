#pragma once
#include <memory>

#include "engine/di/resource_loader.h"

namespace Engine {
class AssetStore;
}

namespace Bowfolk {

// Serves the containers' data asset bindings from the asset store: a default instance of
// the class with the asset's fields read over it.
class AssetResourceLoader final : public Engine::IResourceLoader {
public:
    explicit AssetResourceLoader(Engine::AssetStore& store) : store_(&store) {}
    // Empty, after one error line naming the file, when the asset is missing or broken.
    std::shared_ptr<void> LoadResource(const Engine::ResourceRequest& request) override;

private:
    Engine::AssetStore* store_;
};

}  // namespace Bowfolk
