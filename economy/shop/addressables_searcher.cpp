/*
 * Turns a key path into the shop assets stored under it. Every load is started before the first
 * wait, so the loads overlap, and the handles are then taken one by one in listing order. That
 * makes the result follow the names' order and not the order of arrival.
 */
#include "economy/shop/addressables_searcher.h"

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"

namespace Thornvale::Shop {

namespace {

// Bridges a handle's callback to a task that can be awaited; it completes on failure too, so the
// caller must check the status afterwards.
Engine::Task<void> Completion(const Engine::AssetHandle& handle) {
    Engine::TaskCompletionSource<void> done;
    handle.OnCompleted([done](const Engine::AssetHandle&) mutable { done.TrySetResult(); });
    return done.task();
}

Engine::Task<std::vector<ShopAsset>> FindAll(Engine::AssetStore* store,
                                             std::shared_ptr<const ShopAssetTypeRegistry> types,
                                             std::string path) {
    std::vector<Engine::AssetHandle> handles;
    for (const std::string& name : store->ListNames(path)) handles.push_back(store->LoadAsync(name));
    std::vector<ShopAsset> found;
    for (Engine::AssetHandle& handle : handles) {
        Engine::Task<void> arrival = Completion(handle);
        co_await arrival;
        if (handle.status() == Engine::AsyncStatus::Succeeded)
            found.push_back(types->Read(*handle.document(), handle.key(), handle.key() + ".json"));
        else
            Engine::Log::Error("[AddressablesSearcher] {} did not load: {}", handle.key(), handle.error());
    }
    co_return found;
}

}  // namespace

Engine::Task<std::vector<ShopAsset>> AddressablesSearcher::Find(std::string_view path) {
    // The path is copied because the coroutine can outlive the caller's view.
    return FindAll(store_, types_, std::string(path));
}

}  // namespace Thornvale::Shop
