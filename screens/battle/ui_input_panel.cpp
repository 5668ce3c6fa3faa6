/*
 * Forwards drag events unchanged to the shoot service. Each handler locks the weak pointer for the
 * length of its call, so an event is simply dropped when the service was never supplied or is
 * already gone.
 */
#include "screens/battle/ui_input_panel.h"

#include "battle/sides/player_shoot_service.h"
#include "engine/di/injector.h"

namespace Bowfolk {

void UIInputPanel::Inject(Engine::Injector& injector) {
    shootService_ = injector.TryGet<PlayerShootService>();
}

void UIInputPanel::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnBeginDrag(eventData);
}

void UIInputPanel::OnDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnDrag(eventData);
}

void UIInputPanel::OnEndDrag(Engine::PointerEventData& eventData) {
    if (auto service = shootService_.lock()) service->OnEndDrag(eventData);
}

}  // namespace Bowfolk
