/*
 * Instantiates the debug tools template under screen canvases, once at start-up and again after
 * each scene load. Both paths run PlaceOnScreenCanvases, which may be repeated freely because it
 * passes over canvases that already carry the tools.
 */
#include "services/consent_social_profile/debug/debug_tools_placer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/tools/debug/debug_options_router.h"
#include "framework/ui/ui_controller.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"

namespace Thornvale::DebugPanel {

DebugToolsPlacer::DebugToolsPlacer(Engine::Injector& injector)
    : container_(&injector.container()), router_(injector.TryGet<DebugOptionsRouter>()) {}

void DebugToolsPlacer::Initialize() {
    // Without a live router nothing is placed and no scene event is subscribed to.
    if (!router_ || !router_->IsLive()) return;
    Engine::World* world = container_->world();
    if (!world) return;
    // Canvases that exist already are served directly; the subscription covers those that arrive
    // with later scenes.
    PlaceOnScreenCanvases();
    sceneLoaded_ = world->GetOrCreateSystem<Engine::SceneManager>().sceneLoaded.Subscribe(
        [this](Engine::Scene&, Engine::LoadSceneMode) { PlaceOnScreenCanvases(); });
}

void DebugToolsPlacer::PlaceOnScreenCanvases() {
    Engine::World* world = container_->world();
    if (!world || container_->isDisposed()) return;
    for (UI::UIController* canvas : world->FindObjectsOfType<UI::UIController>()) {
        // The DebugPanelRoot marker tells that a canvas is served: with two canvases, one holding
        // a marker, only the other gets a copy.
        if (canvas->IsDestroyPending() || canvas->gameObject().GetComponentInChildren<DebugPanelRoot>(true))
            continue;
        if (!container_->InstantiateTemplate(kTemplate, &canvas->transform()))
            Engine::Log::Error("[DebugToolsPlacer] The debug tools '{}' could not be made", kTemplate);
    }
}

}  // namespace Thornvale::DebugPanel
