/*
 * Turns a JSON asset into an object of the requested type, using the create and visit functions
 * that the request carries.
 */
#include "framework/boot/asset_resource_loader.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

std::shared_ptr<void> AssetResourceLoader::LoadResource(const Engine::ResourceRequest& request) {
    const Engine::JsonAsset asset = store_->ReadJson(request.name);
    if (!asset) {
        Engine::Log::Error("[Resources] {} for {}: {}", asset.file, request.typeName, asset.error);
        return nullptr;
    }
    if (!request.create) {
        Engine::Log::Error("[Resources] {}: {} has no default constructor", asset.file, request.typeName);
        return nullptr;
    }
    std::shared_ptr<void> object = request.create();
    // A type without a visit function keeps the values its constructor gave it, though its asset
    // must still be readable to get this far.
    if (request.visit) {
        Engine::JsonReaderOptions options;
        // Gives the reader the file's name as its context.
        options.context = asset.file;
        Engine::JsonReader reader(*asset.document, options);
        request.visit(object.get(), reader);
    }
    return object;
}

}  // namespace Bowfolk
