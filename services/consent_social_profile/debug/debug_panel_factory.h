#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::DebugPanel {

class DebugPanel;

// Marks the object under which the debug panel is made (the screen canvas's debug layer).
class DebugPanelRoot final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugPanelRoot)
};

// Makes the debug panel.
class IDebugPanelFactory {
public:
    virtual ~IDebugPanelFactory() = default;
    // The new panel, or null when it cannot be made.
    virtual DebugPanel* CreateDebugPanel() = 0;
};

// Makes the panel from its template, with injection, above everything else under the scene's
// DebugPanelRoot. The factory outlives scenes, so a root that went with its scene is looked for
// again in the scene there is now.
class DebugPanelFactory final : public IDebugPanelFactory {
public:
    static constexpr std::string_view kPanelTemplate = "UI/Debug/Debug Panel";

    explicit DebugPanelFactory(Engine::Injector& injector);
    DebugPanel* CreateDebugPanel() override;

private:
    DebugPanelRoot* FindRoot();

    Engine::DiContainer* container_;
    std::string debugPanelPrefab_;
    Engine::Ref<DebugPanelRoot> debugPanelRoot_;
};

}  // namespace Thornvale::DebugPanel
