#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owned.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/routines/tasks.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "framework/commands/mono_provided.h"
#include "framework/ui/addressable_key.h"
#include "framework/ui/ui_node.h"
#include "framework/ui/ui_screen.h"
#include "framework/ui/ui_window_cache.h"

namespace Thornvale::UI {

// A scene's window manager. It builds screens and popups from cached templates, stacks the open
// ones (newest on top) under a single always-on-top screen, keeps the shared header nodes that
// open screens want, answers the back key (on the main menu by asking whether to quit), can
// freeze input for a moment and puts up the offline popups. Injection makes it available through
// IProvider<UIController>. A freshly added screen stays hidden until its caller has prepared it
// and shows it.
class UIController : public Core::MonoProvided<UIController> {
    BOWFOLK_COMPONENT(UIController)

public:
    // --- screens, by class (the key is KeyOf<T>)

    // The openings below are the controller's own tasks: when the controller is destroyed first
    // they end canceled (awaiting them throws Engine::OperationCanceled).

    // Closes every open screen at once and opens T alone; null when a later switch began first.
    template <typename T>
    Engine::Task<T*> SwitchScreenToAsync() {
        const int32_t version = ++switchRequestVersion_;
        ClearScreens();
        return As<T>(LoadAndCreateScreen(KeyOf<T>(), &Pick<T>, Engine::ShortTypeName<T>(), version));
    }
    // The same for the screen loaded under `key`, whatever screen class its root carries: for
    // shared templates whose buttons open screens of layers above this one.
    Engine::Task<UIScreen*> SwitchScreenToAsync(std::string key) {
        const int32_t version = ++switchRequestVersion_;
        ClearScreens();
        std::string typeName = "screen class of '" + key + "'";
        return LoadAndCreateScreen(std::move(key), &Pick<UIScreen>, std::move(typeName), version);
    }
    // Opens T on top of the open screens.
    template <typename T>
    Engine::Task<T*> AddScreenAsync() {
        return AddScreenAsync<T>(KeyOf<T>());
    }
    template <typename T>
    Engine::Task<T*> AddScreenAsync(std::string addressableKey) {
        return As<T>(
            LoadAndCreateScreen(std::move(addressableKey), &Pick<T>, Engine::ShortTypeName<T>(), {}));
    }
    // Opens T as the upper screen, above the open list and outside it.
    template <typename T>
    Engine::Task<T*> AddUpperScreenAsync() {
        return As<T>(LoadAndCreateUpperScreen(KeyOf<T>(), &Pick<T>, Engine::ShortTypeName<T>()));
    }
    // The same for the screen loaded under `key`.
    template <typename T>
    Engine::Task<T*> AddUpperScreenAsync(std::string addressableKey) {
        return As<T>(
            LoadAndCreateUpperScreen(std::move(addressableKey), &Pick<T>, Engine::ShortTypeName<T>()));
    }
    // Opens T at once from a template the caller holds (no window-cache bookkeeping); null for
    // a null template or one without a T.
    template <typename T>
    T* AddScreen(const Engine::ObjectTemplate* screenPrefab) {
        return static_cast<T*>(AddScreenFromTemplate(screenPrefab, &Pick<T>, Engine::ShortTypeName<T>()));
    }
    // AddScreenAsync, then ShowScreen; a failure goes to the log.
    template <typename T>
    void AddAndShowAsync() {
        AddAndShow(KeyOf<T>(), &Pick<T>, Engine::ShortTypeName<T>()).Forget();
    }
    // Warms the window cache with T's template without opening it.
    template <typename T>
    Engine::Task<void> PreloadScreenAsync() {
        return PreloadScreenAsync(KeyOf<T>());
    }
    Engine::Task<void> PreloadScreenAsync(std::string addressableKey);
    // Has T's template read and parsed on a worker for an opening to come, which then does not
    // wait for the file; the opening happens when it would have.
    template <typename T>
    void ReadAheadScreen() {
        ReadAheadScreen(KeyOf<T>());
    }
    // Its nodes are read ahead too, once the screen's template is read.
    void ReadAheadScreen(const std::string& addressableKey);

    // The first open T from the bottom (or a class derived from it).
    template <typename T>
    bool TryGetActiveScreen(T*& screen) const {
        for (const auto& ref : activeScreens_)
            if (T* typed = dynamic_cast<T*>(ref.Get())) {
                screen = typed;
                return true;
            }
        screen = nullptr;
        return false;
    }
    template <typename T>
    bool HasActiveScreen() const {
        T* screen = nullptr;
        return TryGetActiveScreen<T>(screen);
    }
    // Completes with the first open T, looking now and then once per frame; canceled when the
    // controller goes first.
    template <typename T>
    Engine::Owned<T*> WaitForScreenAsync() {
        for (;;) {
            T* screen = nullptr;
            if (TryGetActiveScreen<T>(screen)) co_return screen;
            co_await Engine::Tasks::NextFrame(world());
        }
    }
    // Starts the animated close of the first open T; ClosingEvent is raised now and again
    // when the close has ended.
    template <typename T>
    bool TryCloseScreenByType() {
        T* screen = nullptr;
        if (!TryGetActiveScreen<T>(screen)) return false;
        screen->Close(false);
        closingEvent_.Invoke(screen);
        return true;
    }
    // Whether something other than a TMenu or TGame screen covers the input.
    template <typename TMenu, typename TGame>
    bool HasInputOverlay() const {
        if (upperScreen_) return true;
        if (const Engine::GameObject* panel = blockScreenPanel_.Get(); panel && panel->activeInHierarchy())
            return true;
        for (const auto& ref : activeScreens_) {
            const UIScreen* screen = ref.Get();
            if (screen && !dynamic_cast<const TMenu*>(screen) && !dynamic_cast<const TGame*>(screen))
                return true;
        }
        return false;
    }

    // --- other operations
    void ShowScreen(UIScreen* screen);
    int ActiveScreensCount() const { return static_cast<int>(activeScreens_.size()); }
    // The open screens that still exist, bottom first.
    std::vector<UIScreen*> ActiveScreens() const;
    UIScreen* upperScreen() const { return upperScreen_.Get(); }
    // Swallows all input for `time` seconds of game time; a new call restarts the wait.
    void BlockScreen(float time);
    // True when online; offline with showPopup set, it also puts up the offline popup.
    bool CheckInternetConnection(bool showPopup);
    // Completes at once when online, else once the blocking no-internet popup starts hiding
    // (canceled when the controller goes first).
    Engine::Owned<void> CheckInternetConnectionWithBlockerPopUp();
    void ShowNetworkProblemPopup();
    void UpdateNodes();
    void UpdateNode(UINode* node);
    void RefreshScreenNodes(UIScreen* screen);
    UINode* GetNodeByID(UINodeId nodeID) const;
    const std::vector<Engine::Ref<UINode>>& nodes() const { return nodes_; }
    bool isExitDialogLoading() const { return isExitDialogLoading_; }

    Engine::Event<UIScreen*>& CreatingEvent() { return creatingEvent_; }
    Engine::Event<UIScreen*>& ClosingEvent() { return closingEvent_; }

    // --- scene references (set in the scene data, or by code that builds a scene)
    void SetScreenParent(Engine::Transform* parent) { screenParent_ = parent; }
    void SetNodesParent(Engine::Transform* parent) { nodesParent_ = parent; }
    void SetBlockScreenPanel(Engine::GameObject* panel) { blockScreenPanel_ = panel; }
    void SetUpperScreenContainer(Engine::Transform* container) { upperScreenContainer_ = container; }
    Engine::GameObject* blockScreenPanel() const { return blockScreenPanel_.Get(); }
    // The services, for controllers made outside a container.
    void SetWindowCache(std::shared_ptr<UIWindowCache> cache) { WindowCache = std::move(cache); }
    void SetInternetConnection(std::shared_ptr<::Bowfolk::IInternetConnectionChecker> checker) {
        InternetConnection = std::move(checker);
    }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Finds the requested screen class on a new instance's root.
    using ScreenPicker = UIScreen* (*)(Engine::GameObject&);
    template <typename T>
    static UIScreen* Pick(Engine::GameObject& root) {
        return root.GetComponent<T>();
    }
    template <typename T>
    static Engine::Task<T*> As(Engine::Task<UIScreen*> task) {
        UIScreen* screen = co_await task;
        co_return static_cast<T*>(screen);
    }

    Engine::Owned<UIScreen*> LoadAndCreateScreen(std::string key, ScreenPicker pick, std::string typeName,
                                                 std::optional<int32_t> requestVersion);
    Engine::Owned<UIScreen*> LoadAndCreateUpperScreen(std::string key, ScreenPicker pick,
                                                      std::string typeName);
    Engine::Owned<void> AddAndShow(std::string key, ScreenPicker pick, std::string typeName);
    UIScreen* AddScreenFromTemplate(const Engine::ObjectTemplate* screenPrefab, ScreenPicker pick,
                                    const std::string& typeName);
    // A new instance of a template under the parent, injected before its Awake; the screen
    // class it must carry is picked from its root (the instance is destroyed when it has none).
    UIScreen* CreateScreenInstance(const UITemplate& loaded, Engine::Transform* parent, ScreenPicker pick,
                                   const std::string& typeName);
    // The same, counted as open in the window cache (closed again if it cannot be made), and
    // reporting its close back here under its cache key.
    UIScreen* CreateCachedScreen(UIWindowCache& cache, const UITemplate& loaded, Engine::Transform* parent,
                                 ScreenPicker pick, const std::string& typeName);
    Engine::GameObject* Instantiate(const Engine::ObjectTemplate& objectTemplate, Engine::Transform* parent);

    bool IsStaleSwitchRequest(std::optional<int32_t> requestVersion) const;
    void OnScreenInstanceClosed(UIScreen* instance, const std::string& cacheKey);
    void ClearScreens();
    bool IsActive(const UIScreen* screen) const;

    Engine::Owned<void> SwitchNodesAsync(UIScreen* screen);
    Engine::Owned<UINode*> GetOrCreateNodeAsync(UINodeId id);
    void RegisterNode(UINode* node);
    void InitializeNode(UINode* node);
    void ApplyNodeVisibility();

    void HandleSystemBackButton();
    Engine::Owned<void> ShowExitDialogAsync();
    Engine::Routine BlockScreenRoutine(float time);

    // The injected cache, or one of the controller's own when none is bound.
    std::shared_ptr<UIWindowCache> Cache();

    // Injected.
    Engine::DiContainer* Instantiator = nullptr;
    std::shared_ptr<::Bowfolk::IInternetConnectionChecker> InternetConnection;
    std::shared_ptr<UIWindowCache> WindowCache;
    // Scene references.
    Engine::Ref<Engine::Transform> screenParent_;
    Engine::Ref<Engine::Transform> nodesParent_;
    Engine::Ref<Engine::GameObject> blockScreenPanel_;
    Engine::Ref<Engine::Transform> upperScreenContainer_;

    Engine::Event<UIScreen*> creatingEvent_;
    Engine::Event<UIScreen*> closingEvent_;
    std::vector<Engine::Ref<UIScreen>> activeScreens_;
    std::vector<Engine::Ref<UINode>> nodes_;
    std::set<int64_t> initializedNodes_;  // instance ids
    Engine::Ref<UIScreen> upperScreen_;
    int32_t switchRequestVersion_ = 0;
    Engine::Coroutine blockScreenCoroutine_;
    bool isExitDialogLoading_ = false;
};

}  // namespace Thornvale::UI
