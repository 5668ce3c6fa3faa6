/*
 * Loads settings path by path through asset handles whose completion callbacks are turned into
 * awaitable tasks. All assets of one path are requested together and then awaited in listing
 * order, and the next path starts only once the current one has fully succeeded.
 */
#include "persistence/settings/addressables_loader.h"

#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/routines/task_completion_source.h"

namespace Thornvale::Settings::Loader {

namespace {

// Completes on failure as well as success, so the caller must check the handle's status after
// awaiting.
Engine::Task<void> Completion(const Engine::AssetHandle& handle) {
    Engine::TaskCompletionSource<void> done;
    handle.OnCompleted([done](const Engine::AssetHandle&) mutable { done.TrySetResult(); });
    return done.task();
}

// A free function taking its arguments by value: the coroutine frame owns the paths and shares the
// types, so it does not depend on the loader staying alive. The store must outlive the load.
Engine::Task<std::vector<std::shared_ptr<Settings>>> LoadAll(
    Engine::AssetStore* store, std::shared_ptr<const SettingsTypeRegistry> types,
    std::vector<std::string> paths) {
    std::vector<std::shared_ptr<Settings>> loaded;
    for (const std::string& path : paths) {
        std::vector<Engine::AssetHandle> handles;
        for (const std::string& name : store->ListNames(path)) handles.push_back(store->LoadAsync(name));
        std::string failure;
        for (Engine::AssetHandle& handle : handles) {
            Engine::Task<void> arrival = Completion(handle);
            co_await arrival;
            if (handle.status() == Engine::AsyncStatus::Succeeded) {
                // An asset that yields no settings object is skipped without failing the load.
                if (auto settings = types->Read(*handle.document(), handle.key(), handle.key() + ".json"))
                    loaded.push_back(std::move(settings));
            } else if (failure.empty()) {
                // Only the first failure is kept, and the loop goes on. If the second of three
                // assets fails, the third is still awaited and all three are released before the
                // throw.
                failure = handle.key() + ": " + handle.error();
            }
            store->Release(handle);
        }
        if (!failure.empty()) throw std::runtime_error("the addressable load of " + failure + " failed");
    }
    co_return loaded;
}

}  // namespace

Engine::Task<std::vector<std::shared_ptr<Settings>>> AddressablesLoader::Load(
    std::vector<std::string> paths) {
    return LoadAll(store_, types_, std::move(paths));
}

}  // namespace Thornvale::Settings::Loader
