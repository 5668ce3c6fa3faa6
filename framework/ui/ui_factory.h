#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "framework/ui/i_ui_factory.h"
#include "framework/ui/ui_root.h"

namespace Engine {
class ObjectTemplate;
}

namespace Thornvale::UI {

namespace Components {
class UIBackground;
}

// The window toolkit's factory: finds or makes the UI roots, makes windows (and their
// backgrounds) from templates through the container, shows them, and fires WindowCreating and
// WindowClosing on the signal bus as they open and start to close.
class UIFactory final : public IUIFactory, public std::enable_shared_from_this<UIFactory> {
public:
    explicit UIFactory(Engine::Injector& injector);
    UIFactory(Engine::DiContainer& container, std::shared_ptr<Engine::SignalBus> signalBus);
    ~UIFactory() override;

    std::vector<Window*> openedWindows() const override;
    Engine::Event<Window&>& CreatingEvent() override { return creatingEvent_; }
    Engine::Event<Window&>& ClosingEvent() override { return closingEvent_; }
    Window* CreateWindowOfType(const WindowType& type, UIRootType rootType, bool showBackground) override;
    void CloseWindowsOfType(const WindowType& type) override;

    // The first living root of the type: one found before, else one in the loaded scenes, else a
    // new copy of the first default root of that type in "UIDefault". Null after an error line.
    UIRoot* GetUIRoot(UIRootType rootType);
    // The roots found or made so far (entries may have died since).
    const std::vector<Engine::Ref<UIRoot>>& uiRoots() const { return uiRoots_; }

private:
    void KeepRoot(UIRoot& root);
    UIRoot* CreateDefaultRoot(Engine::World& world, UIRootType rootType);
    std::shared_ptr<const Engine::ObjectTemplate> LoadTemplate(Engine::World& world, std::string_view name);
    Components::UIBackground* CreateBackground(Engine::World& world, Engine::Transform* parent);
    void OnWindowClosing(const Engine::Ref<Window>& window);

    Engine::Event<Window&> creatingEvent_;
    Engine::Event<Window&> closingEvent_;
    std::vector<Engine::Ref<Window>> openedWindows_;
    std::vector<Engine::Ref<UIRoot>> uiRoots_;
    Engine::DiContainer& container_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Thornvale::UI
