#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "services/consent_social_profile/debug/debug_view_parameter.h"

namespace Thornvale::DebugPanel {

class DebugOptionsRouter;
class DebugPanel;
class IDebugPanelFactory;

// The floating button that opens the debug panel, one panel at a time. "Visible debug button"
// sets its opacity only, so an invisible button still opens the panel. In a release build it
// removes itself as soon as it exists.
class DebugButton final : public DebugViewParameter<DebugButton, bool> {
    BOWFOLK_COMPONENT(DebugButton)

public:
    void Inject(Engine::Injector& injector) override;
    void ApplyValue(bool value) override;
    void ShowDebugPanel();
    DebugPanel* panel() const { return panel_.Get(); }

    std::shared_ptr<IDebugPanelFactory> Factory;
    std::shared_ptr<DebugOptionsRouter> Router;

protected:
    void Awake() override;

private:
    Engine::Ref<DebugPanel> panel_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace Thornvale::DebugPanel
