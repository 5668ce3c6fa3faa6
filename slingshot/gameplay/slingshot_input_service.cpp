/*
 * Records where the current drag began and where it is now, then raises the matching event; the
 * state changes first, so a listener that reads it during an event sees the drag as that step left
 * it.
 */
#include "slingshot/gameplay/slingshot_input_service.h"

namespace SlingshotGame {

void SlingshotInputService::OnBeginDrag(const SlingshotPointerData& pointerData) {
    ActiveDragStart_ = pointerData;
    ActiveDragPosition_ = pointerData;
    OnBeginDragEvent_.Invoke(pointerData);
}

void SlingshotInputService::OnDrag(const SlingshotPointerData& pointerData) {
    ActiveDragPosition_ = pointerData;
    OnDragEvent_.Invoke(pointerData);
}

void SlingshotInputService::OnEndDrag(const SlingshotPointerData& pointerData) {
    ActiveDragStart_.reset();
    ActiveDragPosition_.reset();
    OnEndDragEvent_.Invoke(pointerData);
}

void SlingshotInputService::CancelDrag() {
    ActiveDragStart_.reset();
    ActiveDragPosition_.reset();
    OnCancelDragEvent_.Invoke();
}

}  // namespace SlingshotGame
