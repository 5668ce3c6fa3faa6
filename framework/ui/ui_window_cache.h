#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_handle.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "framework/ui/ui_template.h"

namespace Thornvale::UI {

// Keeps the screen and node templates loaded from the addressable store, so that a screen
// opened again soon after its close is made without a new load. A screen template is released
// at the first eviction pass at least CacheLifetime seconds (real time) after the last
// instance made from it closed; node templates stay for the life of the cache. Loads of one
// key that overlap share one load, and each key holds exactly one handle. The world (and its
// asset store) must outlive the cache.
class UIWindowCache final : public Engine::IDisposable {
public:
    static constexpr float CacheLifetime = 10.0f;

    // One screen template as the cache keeps it.
    struct CacheEntry {
        Engine::AssetHandle Handle;
        std::shared_ptr<const UITemplate> Template;
        float ClosedAtRealtime = 0.0f;
        int32_t OpenCount = 0;
    };

    explicit UIWindowCache(Engine::World& world);
    // For the container: the world its objects are made in.
    explicit UIWindowCache(Engine::Injector& injector);
    ~UIWindowCache() override;
    UIWindowCache(const UIWindowCache&) = delete;
    UIWindowCache& operator=(const UIWindowCache&) = delete;

    // The template of a screen key: from the cache at once, or after a load that completes in
    // a later frame's update. Fails with ScreenLoadError when the key does not load.
    Engine::Task<std::shared_ptr<const UITemplate>> LoadAsync(const std::string& key);
    // The same for node templates, which are never evicted.
    Engine::Task<std::shared_ptr<const UITemplate>> LoadPermanentAsync(const std::string& key);
    // Reads and parses the key's template on a worker ahead of its load, which then completes
    // when it would have without waiting for the file; nothing for a key cached or loading.
    // `parsed` hears the template once a frame finds it read (a screen's nodes can be read ahead
    // then); never when the key does not parse or its read is not needed.
    void ReadAhead(const std::string& key, std::function<void(const UITemplate&)> parsed = {});
    // One more, or one fewer, live instance of a screen template; keys not cached are ignored.
    void MarkOpened(const std::string& key);
    void MarkClosed(const std::string& key);
    // Releases the screen templates that no instance has used for CacheLifetime seconds.
    void EvictExpired();
    // Releases everything; loads still running end canceled.
    void Dispose() override;

    // --- what the cache holds, for tests and debug views
    const CacheEntry* Entry(const std::string& key) const;
    bool HasPermanent(const std::string& key) const;
    bool IsLoading(const std::string& key) const;

private:
    struct State;
    using TemplateTask = Engine::Task<std::shared_ptr<const UITemplate>>;
    TemplateTask Load(const std::string& key, bool permanent);
    // The window's template parsed beside its file's read, off the frame thread.
    static Engine::AssetPreparation Preparation(State& state, const std::string& key);
    static void Complete(const std::shared_ptr<State>& state, const std::string& key, bool permanent,
                         const Engine::AssetHandle& handle);

    std::shared_ptr<State> state_;
};

}  // namespace Thornvale::UI
