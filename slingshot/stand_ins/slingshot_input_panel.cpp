/*
 * Turns pointer events into a single drag gesture for the slingshot's input receiver. A press
 * stores its position, the begin of a drag claims the pointer if the attempt starter agrees, and
 * later events count only for that pointer. A gesture leaves through OnEndDrag or a cancel, and
 * gesturePointer_ is empty whenever none is running.
 */
#include "slingshot/stand_ins/slingshot_input_panel.h"

#include <cmath>

#include "engine/di/injector.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"
#include "slingshot/gameplay/slingshot_input_service.h"

namespace SlingshotGame {

namespace {
// Rejects NaN and infinite coordinates, which would otherwise spread through any aim computed from
// them.
bool Finite(Engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void SlingshotInputPanel::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<ISlingshotInputReceiver>(), injector.TryGet<ISlingshotInputService>(),
        injector.TryGet<ISlingshotAttemptStarter>());
}

void SlingshotInputPanel::Use(std::shared_ptr<ISlingshotInputReceiver> receiver,
                              std::shared_ptr<ISlingshotInputService> service,
                              std::shared_ptr<ISlingshotAttemptStarter> starter) {
    Receiver_ = std::move(receiver);
    Service_ = std::move(service);
    Starter_ = std::move(starter);
}

void SlingshotInputPanel::Start() {
    // A cancel from anywhere (the attempt starter, the service) clears the panel's gesture too.
    if (Service_) cancelled_ = Service_->OnCancelDragEvent().Subscribe([this] { gesturePointer_.reset(); });
}

void SlingshotInputPanel::OnPointerDown(Engine::PointerEventData& eventData) {
    // While a gesture runs, a further press is ignored, so it can't replace the stored start
    // position.
    if (!IsPrimary(eventData.pointerId) || gesturePointer_) return;
    if (Finite(eventData.position)) pressPosition_ = eventData.position;
}

void SlingshotInputPanel::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData.pointerId) || gesturePointer_ || !Receiver_) return;
    // Asked only after the checks above, because a yes may start the attempt. A starter is
    // required here, whereas OnDrag and OnEndDrag carry on without one.
    if (!Starter_ || !Starter_->TryStartAttempt()) return;
    // The gesture begins where the finger went down, not where it crossed the drag threshold.
    Engine::Vector2 start = pressPosition_.value_or(eventData.pressPosition);
    // The start falls back step by step: the stored press, the event's own press position if none
    // was stored, then the current position; with none finite, no gesture begins. A press at (100,
    // 100) whose drag is recognised at (100, 90) starts at (100, 100).
    if (!Finite(start)) start = eventData.position;
    if (!Finite(start)) return;
    // Claimed before the receiver is told, so a cancel raised from inside that call finds the
    // gesture and clears it.
    gesturePointer_ = eventData.pointerId;
    // Used up here, so a later drag can't start from this press.
    pressPosition_.reset();
    Receiver_->OnBeginDrag(SlingshotPointerData(eventData.pointerId, start));
}

void SlingshotInputPanel::OnDrag(Engine::PointerEventData& eventData) {
    if (!gesturePointer_ || eventData.pointerId != *gesturePointer_ || !Receiver_) return;
    // One bad sample is skipped and the gesture lives on; at the end of a drag the same fault
    // cancels it, as no later sample can make up for it.
    if (!Finite(eventData.position)) return;
    // Input can be closed in the middle of a drag; the next move then cancels the gesture, so it
    // can't end in a launch.
    if (Starter_ && !Starter_->CanReceiveInput()) {
        Cancel();
        return;
    }
    Receiver_->OnDrag(SlingshotPointerData(eventData));
}

void SlingshotInputPanel::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!gesturePointer_ || eventData.pointerId != *gesturePointer_ || !Receiver_) return;
    // Released before the receiver is called: the gesture is over whichever branch follows, and
    // the cancel event finds nothing left to clear.
    gesturePointer_.reset();
    if (!Finite(eventData.position) || (Starter_ && !Starter_->CanReceiveInput())) {
        Receiver_->CancelDrag();
        return;
    }
    Receiver_->OnEndDrag(SlingshotPointerData(eventData));
}

void SlingshotInputPanel::Cancel() {
    if (!gesturePointer_) return;
    // Cleared first, so a nested Cancel call returns at the check above and the receiver is not
    // told twice.
    gesturePointer_.reset();
    if (Receiver_) Receiver_->CancelDrag();
}

// A disabled panel can't count on receiving the end of the drag, so the gesture is closed here and
// the next one starts without an old press position.
void SlingshotInputPanel::OnDisable() {
    pressPosition_.reset();
    Cancel();
}

void SlingshotInputPanel::OnApplicationFocus(bool focused) {
    // Losing focus may swallow the finger's release, so the drag is cancelled; regaining focus
    // does not resume it.
    if (!focused) Cancel();
}

}  // namespace SlingshotGame
