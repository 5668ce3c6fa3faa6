/*
 * Opens screens as coroutines: the template comes from the window cache, the instance is made and
 * injected, enters the open list or the upper slot, and then waits for its nodes. Closing is
 * driven by the instance's close event, which drops the screen from the list, tells listeners and
 * switches nodes for the new top screen. Other code can run during a wait, so a switch compares
 * its request number with the latest one and gives up once overtaken, and screens are held in refs
 * that are checked again afterwards.
 */
#include "framework/ui/ui_controller.h"

#include "engine/serialization/field_visitor.h"

#include <algorithm>
#include <exception>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"

namespace Thornvale::UI {

void UIController::Inject(Engine::Injector& injector) {
    // Each service is optional: a missing cache is replaced in Cache(), and a missing connection
    // checker counts as online.
    if (auto registry = injector.TryGet<Core::IRegistry<UIController>>()) Construct(*registry);
    Instantiator = &injector.container();
    InternetConnection = injector.TryGet<Bowfolk::IInternetConnectionChecker>();
    WindowCache = injector.TryGet<UIWindowCache>();
}

void UIController::Awake() {
    // Nodes already placed in the scene are registered here, so openings find them by id and do
    // not load their templates.
    if (Engine::Transform* parent = nodesParent_.Get())
        for (UINode* node : parent->gameObject().GetComponentsInChildren<UINode>(true)) RegisterNode(node);
}

std::shared_ptr<UIWindowCache> UIController::Cache() {
    if (!WindowCache) {
        Engine::Log::Warning("[UIController] No window cache is bound; '{}' keeps one of its own",
                             gameObject().name());
        // Stored in the member, so the warning appears once and later calls share the same cache.
        WindowCache = std::make_shared<UIWindowCache>(world());
    }
    return WindowCache;
}

void UIController::ShowScreen(UIScreen* screen) {
    if (screen) screen->Show();
}

std::vector<UIScreen*> UIController::ActiveScreens() const {
    std::vector<UIScreen*> screens;
    for (const auto& ref : activeScreens_)
        if (UIScreen* screen = ref.Get()) screens.push_back(screen);
    return screens;
}

bool UIController::IsActive(const UIScreen* screen) const {
    // The null check matters: a null argument would otherwise match an entry whose screen is gone.
    return screen && std::any_of(activeScreens_.begin(), activeScreens_.end(),
                                 [screen](const Engine::Ref<UIScreen>& ref) { return ref.Get() == screen; });
}

bool UIController::IsStaleSwitchRequest(std::optional<int32_t> requestVersion) const {
    // Openings without a version are never stale. If switch 1 is still loading when switch 2
    // begins, the counter is 2 and the first one ends with null.
    return requestVersion.has_value() && *requestVersion != switchRequestVersion_;
}

Engine::GameObject* UIController::Instantiate(const Engine::ObjectTemplate& objectTemplate,
                                              Engine::Transform* parent) {
    Engine::InstantiateOptions options;
    options.parent = parent;
    // Without a parent the instance goes into the controller's own scene.
    options.scene = parent ? nullptr : gameObject().scene();
    if (Engine::DiContainer* container = Instantiator) {
        std::string source = objectTemplate.source();
        options.inject = [container, source](Engine::GameObject& root) {
            try {
                // The exception is logged and stops here, so a failed injection does not abort the
                // instantiation.
                container->InjectGameObject(root);
            } catch (const std::exception& e) {
                Engine::Log::Error("[UIController] Injecting '{}' failed: {}", source, e.what());
            }
        };
    }
    return world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(objectTemplate, options);
}

UIScreen* UIController::CreateScreenInstance(const UITemplate& loaded, Engine::Transform* parent,
                                             ScreenPicker pick, const std::string& typeName) {
    Engine::GameObject* root = Instantiate(*loaded.objectTemplate, parent);
    if (!root) throw ScreenLoadError("'" + loaded.key + "' could not be made");
    UIScreen* screen = pick(*root);
    if (!screen) {
        Engine::Destroy(root);
        throw ScreenLoadError("'" + loaded.key + "' has no " + typeName + " on its root");
    }
    return screen;
}

UIScreen* UIController::CreateCachedScreen(UIWindowCache& cache, const UITemplate& loaded,
                                           Engine::Transform* parent, ScreenPicker pick,
                                           const std::string& typeName) {
    const std::string key = loaded.key;
    // Counted as open before the instance exists, so the count covers the creation itself; the
    // catch below takes it back, keeping the two calls paired.
    cache.MarkOpened(key);
    UIScreen* instance = nullptr;
    try {
        instance = CreateScreenInstance(loaded, parent, pick, typeName);
    } catch (...) {
        cache.MarkClosed(key);
        throw;
    }
    // The handler keeps a ref and its own copy of the key, because it runs long after this call
    // and must do nothing if the screen is already gone.
    Engine::Ref<UIScreen> screen(instance);
    connections_.Add(instance->OnClosed().Subscribe([this, screen, key] {
        if (UIScreen* closed = screen.Get()) OnScreenInstanceClosed(closed, key);
    }));
    return instance;
}

// ---------------------------------------------------------------- opening

Engine::Owned<UIScreen*> UIController::LoadAndCreateScreen(std::string key, ScreenPicker pick,
                                                           std::string typeName,
                                                           std::optional<int32_t> requestVersion) {
    const std::shared_ptr<UIWindowCache> cache = Cache();  // kept alive while this opening waits
    std::shared_ptr<const UITemplate> loaded = co_await cache->LoadAsync(key);
    // Checked after each wait. Up to the creation below there is nothing to undo, so a stale
    // request can just return.
    if (IsStaleSwitchRequest(requestVersion)) co_return nullptr;

    if (loaded->hasScreen) {
        std::vector<Engine::Task<std::shared_ptr<const UITemplate>>> nodeLoads;
        // Only nodes that are not registered yet are loaded, all at the same time, before the
        // screen is made.
        for (UINodeId id : loaded->screenNodes)
            if (!GetNodeByID(id)) nodeLoads.push_back(cache->LoadPermanentAsync(NameOf(id)));
        if (!nodeLoads.empty()) {
            co_await Engine::Tasks::WhenAll(std::move(nodeLoads));
            if (IsStaleSwitchRequest(requestVersion)) co_return nullptr;
        }
    }

    UIScreen* instance = CreateCachedScreen(*cache, *loaded, screenParent_.Get(), pick, typeName);
    Engine::Ref<UIScreen> screen(instance);
    // Listed before the node wait, so the screen already counts as open, and a newer switch can
    // close it, while its nodes are being prepared.
    activeScreens_.emplace_back(instance);

    co_await SwitchNodesAsync(instance);
    // The screen may have been closed and destroyed during the wait; the raw pointer must not be
    // used after this point.
    if (!screen) co_return nullptr;
    if (IsStaleSwitchRequest(requestVersion)) {
        // By now the instance exists, so an overtaken switch has to close it instead of only
        // returning.
        screen->Close(true);
        co_return nullptr;
    }
    creatingEvent_.Invoke(screen.Get());
    co_return screen.Get();
}

// Differs from LoadAndCreateScreen in that it takes no request version, stays out of
// activeScreens_ and does not raise creatingEvent_.
Engine::Owned<UIScreen*> UIController::LoadAndCreateUpperScreen(std::string key, ScreenPicker pick,
                                                                std::string typeName) {
    const std::shared_ptr<UIWindowCache> cache = Cache();
    std::shared_ptr<const UITemplate> loaded = co_await cache->LoadAsync(key);

    UIScreen* instance = CreateCachedScreen(*cache, *loaded, upperScreenContainer_.Get(), pick, typeName);
    Engine::Ref<UIScreen> screen(instance);
    // A previous upper screen is neither closed nor remembered.
    upperScreen_ = instance;

    co_await SwitchNodesAsync(instance);
    co_return screen.Get();
}

Engine::Owned<void> UIController::AddAndShow(std::string key, ScreenPicker pick, std::string typeName) {
    UIScreen* screen = co_await LoadAndCreateScreen(std::move(key), pick, std::move(typeName), {});
    ShowScreen(screen);
}

void UIController::ReadAheadScreen(const std::string& addressableKey) {
    Cache()->ReadAhead(addressableKey, Engine::Owner(*this).Bind([this](const UITemplate& screen) {
        if (!screen.hasScreen) return;
        for (UINodeId id : screen.screenNodes)
            if (!GetNodeByID(id)) Cache()->ReadAhead(NameOf(id));
    }));
}

Engine::Task<void> UIController::PreloadScreenAsync(std::string addressableKey) {
    // The local pointer keeps the cache alive during the wait. The loaded template is dropped
    // here; only the cache benefits.
    const std::shared_ptr<UIWindowCache> cache = Cache();
    co_await cache->LoadAsync(addressableKey);
}

UIScreen* UIController::AddScreenFromTemplate(const Engine::ObjectTemplate* screenPrefab, ScreenPicker pick,
                                              const std::string& typeName) {
    if (!screenPrefab) return nullptr;
    Engine::GameObject* root = Instantiate(*screenPrefab, screenParent_.Get());
    UIScreen* instance = root ? pick(*root) : nullptr;
    if (!instance) {
        Engine::Log::Error("[UIController] '{}' makes no {}; nothing was opened", screenPrefab->source(),
                           typeName);
        if (root) Engine::Destroy(root);
        return nullptr;
    }
    Engine::Ref<UIScreen> screen(instance);
    // The same steps as OnScreenInstanceClosed without the cache calls, since this template came
    // from the caller and was never marked as opened.
    connections_.Add(instance->OnClosed().Subscribe([this, screen] {
        UIScreen* closed = screen.Get();
        if (!closed) return;
        auto& list = activeScreens_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [closed](const Engine::Ref<UIScreen>& ref) { return ref.Get() == closed; }),
                   list.end());
        closingEvent_.Invoke(closed);
        if (!list.empty()) SwitchNodesAsync(list.back().Get()).Forget();
    }));
    activeScreens_.emplace_back(instance);
    // Not awaited: the caller gets the screen at once, and creatingEvent_ does not wait for the
    // nodes as it does in LoadAndCreateScreen.
    SwitchNodesAsync(instance).Forget();
    creatingEvent_.Invoke(instance);
    return instance;
}

// ---------------------------------------------------------------- closing

void UIController::OnScreenInstanceClosed(UIScreen* instance, const std::string& cacheKey) {
    // The upper slot is cleared only if it still holds this screen, so an older upper screen
    // closing late leaves the newer one in place. Both removals come before the event, so
    // listeners no longer find the screen open.
    if (upperScreen_.Get() == instance) upperScreen_ = nullptr;
    activeScreens_.erase(
        std::remove_if(activeScreens_.begin(), activeScreens_.end(),
                       [instance](const Engine::Ref<UIScreen>& ref) { return ref.Get() == instance; }),
        activeScreens_.end());
    // A closing handler may take the controller down (a scene unload).
    const Engine::Owner owner(*this);
    closingEvent_.Invoke(instance);
    if (!owner.IsAlive()) return;
    const std::shared_ptr<UIWindowCache> cache = Cache();
    // Marked closed before the eviction, so that the eviction already sees this instance as
    // closed.
    cache->MarkClosed(cacheKey);
    cache->EvictExpired();
    if (!activeScreens_.empty()) SwitchNodesAsync(activeScreens_.back().Get()).Forget();
}

void UIController::ClearScreens() {
    // Works on a copy, because the close handlers erase from activeScreens_. Three screens are
    // closed in the order 2, 1, 0, newest first; the upper screen is not touched.
    const std::vector<Engine::Ref<UIScreen>> open = activeScreens_;
    for (size_t i = open.size(); i-- > 0;)
        if (UIScreen* screen = open[i].Get()) screen->Close(true);
    activeScreens_.clear();
}

void UIController::Visit(Engine::FieldVisitor& v) {
    v.Field("screenParent", screenParent_);
    v.Field("nodesParent", nodesParent_);
    v.Field("blockScreenPanel", blockScreenPanel_);
    v.Field("upperScreenContainer", upperScreenContainer_);
}

}  // namespace Thornvale::UI
