/*
 * Passes the panel's drag events on to the PlayerShootService found at injection. The service is
 * held weakly, so each handler locks it first, and a drag with no live service does nothing.
 */
#include "battle/sides/shoot_input_panel.h"

#include "battle/sides/player_shoot_service.h"
#include "engine/di/injector.h"

namespace Bowfolk {

void ShootInputPanel::Inject(Engine::Injector& injector) {
    shootService_ = injector.TryGet<PlayerShootService>();
}

void ShootInputPanel::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnBeginDrag(eventData);
}

void ShootInputPanel::OnDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnDrag(eventData);
}

void ShootInputPanel::OnEndDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnEndDrag(eventData);
}

}  // namespace Bowfolk
