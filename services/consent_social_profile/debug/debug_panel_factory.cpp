/*
 * Makes the debug panel on demand from its template, as a child of the scene's root marker. The
 * constructor readies the template and takes a first look for a root; each CreateDebugPanel call
 * then goes through FindRoot, which searches again when the kept root is gone. A missing root or
 * panel component is logged and gives null, so callers must test the result.
 */
#include "services/consent_social_profile/debug/debug_panel_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "services/consent_social_profile/debug/debug_panel.h"

namespace Thornvale::DebugPanel {

DebugPanelFactory::DebugPanelFactory(Engine::Injector& injector)
    : container_(&injector.container()), debugPanelPrefab_(kPanelTemplate) {
    if (Engine::World* world = container_->world()) {
        world->GetOrCreateSystem<Engine::TemplateInstantiator>().Prepare(debugPanelPrefab_);
        debugPanelRoot_ = world->FindObjectOfType<DebugPanelRoot>();
    }
}

DebugPanelRoot* DebugPanelFactory::FindRoot() {
    DebugPanelRoot* root = debugPanelRoot_.Get();
    // A root waiting to be destroyed can still be reached through the reference, so it is tested
    // apart from null.
    if (root && !root->IsDestroyPending()) return root;
    Engine::World* world = container_->world();
    debugPanelRoot_ = world ? world->FindObjectOfType<DebugPanelRoot>() : nullptr;
    return debugPanelRoot_.Get();
}

DebugPanel* DebugPanelFactory::CreateDebugPanel() {
    DebugPanelRoot* root = FindRoot();
    if (!root) {
        Engine::Log::Error("[DebugPanelFactory] The scene has no DebugPanelRoot; no debug panel is made");
        return nullptr;
    }
    Engine::GameObject* made = container_->InstantiateTemplate(debugPanelPrefab_, &root->transform());
    DebugPanel* panel = made ? made->GetComponent<DebugPanel>() : nullptr;
    if (!panel) {
        Engine::Log::Error("[DebugPanelFactory] The template '{}' gives no DebugPanel", debugPanelPrefab_);
        // The half-made object is removed here, or it would stay under the root with no one
        // holding it.
        if (made) made->world().Destroy(made);
        return nullptr;
    }
    // Drawn above the root's other children (the debug button, the console).
    made->transform().SetAsLastSibling();
    return panel;
}

}  // namespace Thornvale::DebugPanel
