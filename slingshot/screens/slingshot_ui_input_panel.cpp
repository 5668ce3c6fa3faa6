#include "slingshot/screens/slingshot_ui_input_panel.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/ui/graphic.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"
#include "slingshot/gameplay/slingshot_input_service.h"

namespace SlingshotGame {

namespace {
bool Finite(Engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void SlingshotUIInputPanel::Inject(Engine::Injector& injector) {
    Use(injector.TryGet<ISlingshotInputReceiver>(), injector.TryGet<ISlingshotInputService>(),
        injector.TryGet<ISlingshotAttemptStarter>());
}

void SlingshotUIInputPanel::Use(std::shared_ptr<ISlingshotInputReceiver> receiver,
                                std::shared_ptr<ISlingshotInputService> service,
                                std::shared_ptr<ISlingshotAttemptStarter> starter) {
    InputReceiver_ = std::move(receiver);
    InputService_ = std::move(service);
    AttemptStart_ = std::move(starter);
}

bool SlingshotUIInputPanel::AcceptsHits() const {
    return AttemptStart_ && AttemptStart_->CanReceiveInput();
}

void SlingshotUIInputPanel::Start() {
    hitArea_ = Engine::Ref<Engine::Graphic>(gameObject().GetComponent<Engine::Graphic>());
    // A drag the service cancels (the attempt starter, a popup) only clears the panel's gesture.
    if (InputService_) cancelled_ = InputService_->OnCancelDragEvent().Subscribe([this] { ClearGesture(); });
    ApplyHitFilter();
}

void SlingshotUIInputPanel::ApplyHitFilter() {
    // The graphic catches touches only while the gate is open, so otherwise they reach what lies
    // beneath; switched only on a change, which the hit test rebuilds for.
    Engine::Graphic* graphic = hitArea_.Get();
    const bool accepts = AcceptsHits();
    if (graphic && graphic->raycastTarget() != accepts) graphic->SetRaycastTarget(accepts);
}

void SlingshotUIInputPanel::Update() {
    if (activePointer_ != NoPointer && !AcceptsHits()) CancelGesture();
    ApplyHitFilter();
}

void SlingshotUIInputPanel::OnPointerDown(Engine::PointerEventData& eventData) {
    if (eventData.button != Engine::PointerButton::Left || activePointer_ != NoPointer || !AcceptsHits()) return;
    if (eventData.pointerId == NoPointer || !Finite(eventData.position)) return;
    activePointer_ = eventData.pointerId;
    clickPointer_ = NoPointer;
    pressPosition_ = eventData.position;
}

void SlingshotUIInputPanel::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (activePointer_ == NoPointer || eventData.pointerId != activePointer_) return;
    eventData.eligibleForClick = false;
    if (!InputReceiver_ || !AttemptStart_ || !AttemptStart_->TryStartAttempt()) {
        ClearGesture();
        return;
    }
    dragging_ = true;
    // The aim begins where the finger went down, not where the drag was recognised.
    InputReceiver_->OnBeginDrag(SlingshotPointerData(activePointer_, pressPosition_));
}

void SlingshotUIInputPanel::OnDrag(Engine::PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != activePointer_) return;
    if (!AcceptsHits()) {
        CancelGesture();
        return;
    }
    if (!Finite(eventData.position)) return;
    InputReceiver_->OnDrag(SlingshotPointerData(eventData));
}

void SlingshotUIInputPanel::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != activePointer_) return;
    ClearGesture();
    // A release while input is blocked, or at no real place, cancels instead of launching.
    if (AcceptsHits() && Finite(eventData.position))
        InputReceiver_->OnEndDrag(SlingshotPointerData(eventData));
    else
        InputReceiver_->CancelDrag();
}

void SlingshotUIInputPanel::OnPointerUp(Engine::PointerEventData& eventData) {
    if (activePointer_ == NoPointer || eventData.pointerId != activePointer_ || dragging_) return;
    activePointer_ = NoPointer;
    clickPointer_ = eventData.pointerId;
}

void SlingshotUIInputPanel::OnPointerClick(Engine::PointerEventData& eventData) {
    if (clickPointer_ == NoPointer || eventData.pointerId != clickPointer_ || dragging_) return;
    clickPointer_ = NoPointer;
    // A tap on the play area starts an attempt from the menu.
    if (AttemptStart_) (void)AttemptStart_->TryStartAttempt();
}

void SlingshotUIInputPanel::ClearGesture() {
    dragging_ = false;
    activePointer_ = NoPointer;
    clickPointer_ = NoPointer;
}

void SlingshotUIInputPanel::CancelGesture() {
    const bool wasDragging = dragging_;
    ClearGesture();
    if (wasDragging && InputReceiver_) InputReceiver_->CancelDrag();
}

void SlingshotUIInputPanel::OnDisable() {
    CancelGesture();
}

void SlingshotUIInputPanel::OnApplicationFocus(bool focused) {
    if (!focused) CancelGesture();
}

void SlingshotUIInputPanel::OnApplicationPause(bool paused) {
    if (paused) CancelGesture();
}

}  // namespace SlingshotGame
