#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/event_interfaces.h"

namespace Bowfolk {

class PlayerShootService;

// The battle screen's full-screen input panel: the pointer's press, drag and release, as the UI
// event system routes them in screen pixels with y up, go to the player's shoot service, which
// decides whether the player may aim now. Needs a raycast-catching graphic on its object.
class UIInputPanel final : public Engine::Component,
                           public Engine::IBeginDragHandler,
                           public Engine::IDragHandler,
                           public Engine::IEndDragHandler {
    BOWFOLK_COMPONENT(UIInputPanel)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(std::shared_ptr<PlayerShootService> shootService) { shootService_ = std::move(shootService); }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    // The service outlives the screen within its scene; weak so a screen kept past it calls nothing.
    std::weak_ptr<PlayerShootService> shootService_;
};

}  // namespace Bowfolk
