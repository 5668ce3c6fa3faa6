/*
 * Builds windows from JSON templates and follows them until they close. A request finds or makes a
 * root, takes the template from the cache or the asset store, instantiates it under the root, adds
 * a background if wanted, then shows and announces the window. Windows and roots are kept as
 * references that turn null when their object dies, so each use checks them again. The factory has
 * to be owned by a shared_ptr, because the closing hook reaches it through weak_from_this.
 */
#include "framework/ui/ui_factory.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/ui_asset_path.h"
#include "framework/ui/ui_background.h"
#include "framework/ui/window_signals.h"
#include "framework/ui/window_template_cache.h"

namespace Thornvale::UI {
namespace {

std::string AssetName(std::string_view folder, std::string_view name) {
    std::string result(folder);
    result += '/';
    result += name;
    return result;
}

std::string_view RootTypeName(UIRootType type) {
    for (const auto& entry : kUIRootTypeNames)
        if (entry.value == static_cast<int64_t>(type)) return entry.name;
    return "unknown";
}

// The root type a default root asset declares, read from its document without building it;
// empty when the asset's root object carries no UIRoot.
std::optional<UIRootType> DeclaredRootType(const Engine::Json& document) {
    // Looks only at the root object's own component list; a UIRoot on a child object is not found
    // here.
    const auto components = document.find("components");
    if (components == document.end() || !components->is_array()) return std::nullopt;
    for (const auto& component : *components) {
        if (!component.is_object() || component.value("type", std::string()) != UIRoot::kTypeName) continue;
        UIRootType type = UIRootType::Local;  // the component's default
        const auto fields = component.find("fields");
        if (fields == component.end() || !fields->is_object()) return type;
        const auto value = fields->find("type");
        if (value == fields->end()) return type;
        // A string is looked up in the name table and an integer is taken as the enum value
        // itself. An unlisted name or a value of another kind falls through to Local.
        if (value->is_string()) {
            for (const auto& entry : kUIRootTypeNames)
                if (entry.name == value->get<std::string>()) return static_cast<UIRootType>(entry.value);
        } else if (value->is_number_integer()) {
            return static_cast<UIRootType>(value->get<int32_t>());
        }
        return type;
    }
    return std::nullopt;
}

}  // namespace

UIFactory::UIFactory(Engine::Injector& injector)
    : UIFactory(injector.container(), injector.Get<Engine::SignalBus>()) {}

// The container is held by reference and must outlive the factory.
UIFactory::UIFactory(Engine::DiContainer& container, std::shared_ptr<Engine::SignalBus> signalBus)
    : container_(container), signalBus_(std::move(signalBus)) {}

UIFactory::~UIFactory() = default;

std::vector<Window*> UIFactory::openedWindows() const {
    // Windows destroyed without passing through OnWindowClosing may still have an entry, so dead
    // references are skipped here.
    std::vector<Window*> open;
    open.reserve(openedWindows_.size());
    for (const auto& window : openedWindows_)
        if (Window* w = window.Get()) open.push_back(w);
    return open;
}

// Returns null on every failure, and also when the window dies while it is being shown or
// announced. Callers must check the result even if the template is known to exist.
Window* UIFactory::CreateWindowOfType(const WindowType& type, UIRootType rootType, bool showBackground) {
    Engine::World* world = container_.world();
    if (!world) {
        Engine::Log::Error("[UIFactory] The container has no world to create {} in", type.name);
        return nullptr;
    }
    UIRoot* root = GetUIRoot(rootType);
    if (!root) return nullptr;

    auto& cache = world->GetOrCreateSystem<WindowTemplateCache>();
    std::shared_ptr<const Engine::ObjectTemplate> windowTemplate = cache.Find(type.name);
    const bool cached = windowTemplate != nullptr;
    if (!windowTemplate) windowTemplate = LoadTemplate(*world, AssetName(UIAssetPath::UIPath, type.name));

    Window* window = nullptr;
    if (windowTemplate) {
        // The parents fall back step by step: pop-ups go to the pop-up parent, else to the windows
        // parent, else to the root's own transform.
        Engine::Transform* windowsParent = root->windowsParent() ? root->windowsParent() : &root->transform();
        Engine::Transform* popUpsParent = root->popUpsParent() ? root->popUpsParent() : windowsParent;
        Engine::InstantiateOptions options;
        options.parent = windowsParent;
        // Runs before Awake: only a template whose root is a window of this class counts.
        options.inject = [&](Engine::GameObject& made) {
            Window* candidate = made.GetComponent<Window>();
            // A template of the wrong class is destroyed here and leaves window null, which leads
            // to the error below.
            if (!candidate || !type.matches(*candidate)) {
                world->DestroyImmediate(&made);
                return;
            }
            // The pop-up is moved before injection, so injected code and Awake already see the
            // final parent.
            if (candidate->isPopUp()) made.transform().SetParent(popUpsParent, false);
            container_.InjectGameObject(made);
            window = candidate;
        };
        // The hook may have set window before instantiation failed, so a null result has to clear
        // it again.
        if (!world->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*windowTemplate, options))
            window = nullptr;
    }
    if (!window) {
        Engine::Log::Error("[UIFactory] There`s no prefab for {}", type.name);
        return nullptr;
    }
    // Stored only now, when the template has proved to yield a window of this class. A template
    // that failed is therefore loaded afresh on the next request.
    if (!cached) cache.Store(type.name, windowTemplate);

    // Show and the handlers below run outside code that may destroy the window; this reference
    // tells whether the raw pointer still holds.
    const Engine::Ref<Window> alive(window);
    // Either the caller or the window itself can ask for a background. If one is wanted but cannot
    // be made, the window is destroyed too rather than shown without it.
    if (showBackground || window->showBackground()) {
        Components::UIBackground* background = CreateBackground(*world, window->transform().parent());
        if (!background) {
            world->DestroyImmediate(&window->gameObject());
            return nullptr;
        }
        // Directly behind the window: the background takes its place and the window moves up one.
        background->transform().SetSiblingIndex(window->transform().GetSiblingIndex());
        // The click holds a reference and not the pointer, so a click after the window is gone
        // does nothing.
        if (window->closeOnBackgroundClick()) {
            background->ClickAction = [alive] {
                if (Window* w = alive.Get()) w->Close();
            };
        }
        // The background goes as soon as the window starts to close, and the reference covers one
        // that was destroyed earlier.
        window->Tie(window->Closing().Subscribe([b = Engine::Ref<Components::UIBackground>(background)] {
            if (Components::UIBackground* bg = b.Get()) Engine::Destroy(&bg->gameObject());
        }));
    }

    // The order is show, signal, then event, so listeners receive a window on which Show has
    // already been called. Each step is followed by a check, and a window that died is neither
    // recorded nor returned.
    window->Show();
    if (!alive) return nullptr;
    signalBus_->Fire(WindowCreating(window));
    if (!alive) return nullptr;
    creatingEvent_.Invoke(*window);
    if (!alive) return nullptr;
    // The window can outlive the factory, so the hook holds the factory weakly and does nothing
    // once it is gone.
    window->Tie(window->Closing().Subscribe([self = weak_from_this(), alive] {
        if (auto factory = self.lock()) factory->OnWindowClosing(alive);
    }));
    openedWindows_.push_back(alive);
    return window;
}

// Listeners are told first and the entry is removed last, so openedWindows() still lists the
// window while they run. The same pass drops entries whose window has died.
void UIFactory::OnWindowClosing(const Engine::Ref<Window>& window) {
    Window* w = window.Get();
    if (!w) return;
    signalBus_->Fire(WindowClosing(w));
    closingEvent_.Invoke(*w);
    std::erase_if(openedWindows_, [w](const Engine::Ref<Window>& open) { return open.Get() == w || !open; });
}

// Collects the matches first, because closing a window can remove entries from openedWindows_
// during the loop. The newest closes first: windows opened as A, B, C close as C, B, A. Each
// reference is checked again, since closing one may destroy another.
void UIFactory::CloseWindowsOfType(const WindowType& type) {
    std::vector<Engine::Ref<Window>> matching;
    for (const auto& open : openedWindows_)
        if (Window* w = open.Get(); w && type.matches(*w)) matching.push_back(open);
    for (auto it = matching.rbegin(); it != matching.rend(); ++it)
        if (Window* w = it->Get()) w->Close();
}

// Searches from cheapest to dearest: known roots, the world's objects, then a new default root.
// Whatever the later steps find is remembered, so the next call for that type ends in the first
// loop while the root lives.
UIRoot* UIFactory::GetUIRoot(UIRootType rootType) {
    for (const auto& known : uiRoots_)
        if (UIRoot* root = known.Get(); root && root->type() == rootType) return root;
    Engine::World* world = container_.world();
    if (!world) return nullptr;
    for (UIRoot* root : world->FindObjectsOfType<UIRoot>())
        if (root->type() == rootType) {
            KeepRoot(*root);
            return root;
        }
    if (UIRoot* made = CreateDefaultRoot(*world, rootType)) {
        KeepRoot(*made);
        return made;
    }
    Engine::Log::Error("[UIFactory] There is no UIRoot of type {} in the scenes or in {}",
                       RootTypeName(rootType), UIAssetPath::UIDefault);
    return nullptr;
}

// Dead roots are swept out only when a new one is added, so readers of uiRoots_ must expect null
// entries in between.
void UIFactory::KeepRoot(UIRoot& root) {
    uiRoots_.emplace_back(&root);
    std::erase_if(uiRoots_, [](const Engine::Ref<UIRoot>& known) { return !known; });
}

// Reads the declared type from each document first, so roots of other types are never instantiated
// just to be looked at. The first match in the store's listing order wins.
UIRoot* UIFactory::CreateDefaultRoot(Engine::World& world, UIRootType rootType) {
    auto& assets = world.GetOrCreateSystem<Engine::AssetStore>();
    for (const std::string& name : assets.ListNames(UIAssetPath::UIDefault)) {
        const Engine::JsonAsset asset = assets.ReadJson(name);
        // An asset that declares no root gives an empty optional, which equals no root type and is
        // skipped like a mismatch.
        if (!asset || DeclaredRootType(*asset.document) != rootType) continue;
        const auto rootTemplate = LoadTemplate(world, name);
        if (!rootTemplate) continue;
        Engine::GameObject* made =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*rootTemplate);
        if (UIRoot* root = made ? made->GetComponent<UIRoot>() : nullptr) return root;
    }
    return nullptr;
}

// Null has two causes: a missing asset, which is silent here, and a document that fails to parse,
// which is logged with its file name.
std::shared_ptr<const Engine::ObjectTemplate> UIFactory::LoadTemplate(Engine::World& world,
                                                                      std::string_view name) {
    const Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    const Engine::JsonAsset asset = store.ReadJson(name);
    if (!asset) return nullptr;  // a missing template is the caller's to report
    std::string error;
    auto parsed =
        Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), asset.document,
                                      Engine::ObjectTemplate::Kind::Template, asset.file, store, error);
    if (!parsed) Engine::Log::Error("[UIFactory] {}: {}", asset.file, error);
    return parsed;
}

// A background in the UI folder takes precedence over the default one. The choice rests on
// existence alone: if the first exists but cannot be used, the default is not tried.
Components::UIBackground* UIFactory::CreateBackground(Engine::World& world, Engine::Transform* parent) {
    auto& assets = world.GetOrCreateSystem<Engine::AssetStore>();
    std::string name = AssetName(UIAssetPath::UIPath, UIAssetPath::UIBackground);
    if (!assets.Exists(name)) name = AssetName(UIAssetPath::UIDefault, UIAssetPath::UIBackground);
    Components::UIBackground* background = nullptr;
    if (const auto backgroundTemplate = LoadTemplate(world, name)) {
        Engine::InstantiateOptions options;
        options.parent = parent;
        // Works like the window hook: a template without the component is destroyed before
        // injection and leaves the result null.
        options.inject = [&](Engine::GameObject& made) {
            background = made.GetComponent<Components::UIBackground>();
            if (!background) {
                world.DestroyImmediate(&made);
                return;
            }
            container_.InjectGameObject(made);
        };
        if (!world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*backgroundTemplate,
                                                                                 options))
            background = nullptr;
    }
    if (!background)
        Engine::Log::Error("[UIFactory] There is no {} template in {} or {}", UIAssetPath::UIBackground,
                           UIAssetPath::UIPath, UIAssetPath::UIDefault);
    return background;
}

}  // namespace Thornvale::UI
